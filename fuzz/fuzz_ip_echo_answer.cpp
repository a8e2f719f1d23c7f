// SPDX-License-Identifier: MIT
// The body of an IP-echo answer. The first byte picks the service: odd for
// the JSON one (format=json), even for the plain-text one. An address found
// is non-empty and passes the address check unchanged.
#include "fuzz_support.h"
#include "ip_addresses.h"

#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const QUrl jsonService(QStringLiteral("https://echo.example/?format=json"));
    static const QUrl plainService(QStringLiteral("https://echo.example/"));
    const QUrl &service = data[0] % 2 ? jsonService : plainService;
    if (const auto address = addressInIPEchoAnswer(service, Fuzz::bytes(data + 1, size - 1))) {
        FUZZ_EXPECT(!address->isEmpty());
        FUZZ_EXPECT(validatedIPAddress(*address) == address);
    }
    return 0;
}
