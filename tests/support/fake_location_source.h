// SPDX-License-Identifier: MIT
#pragma once

#include "location_authorizer.h"

/**
 * The desktop's location permission as a test sets it: `status` is what the
 * platform reports now (change it, then call `onStatusChanged` to announce
 * it), and each prompt for access is counted instead of shown.
 */
class FakeLocationSource final : public LocationPermissionSource
{
public:
    explicit FakeLocationSource(int status = int(LocationAuthorizationStatus::AuthorizedAlways))
        : status(status)
    {
    }

    [[nodiscard]] int currentStatus() const override { return status; }
    void requestWhenInUse() override { ++requestCount; }

    int status;
    int requestCount = 0;
};
