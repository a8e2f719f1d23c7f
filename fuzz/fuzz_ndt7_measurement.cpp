// SPDX-License-Identifier: MIT
// A text message of an ndt7 server, read as a measurement and turned into a
// figure: whatever the counters say, the figure is a finite, non-negative Mbps.
#include "fuzz_support.h"
#include "ndt7_measurement.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto measurement = parseMLabMeasurement(QByteArrayView(data, qsizetype(size)));
    if (!measurement)
        return 0;
    for (const TransferDirection direction : {TransferDirection::Download, TransferDirection::Upload}) {
        for (const auto &[byteCount, seconds] : {std::pair<qint64, double>{0, 0}, {12'500'000, 1.0}}) {
            const double mbps = throughputMbps(measurement, byteCount, seconds, direction);
            FUZZ_EXPECT(std::isfinite(mbps) && mbps >= 0);
        }
    }
    return 0;
}
