// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

/**
 * Ends the run with a finding when a property of a parser's result does not
 * hold; libFuzzer then keeps the input that broke it.
 */
#define FUZZ_EXPECT(condition)                                                                                         \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: expected %s\n", __FILE__, __LINE__, #condition);                              \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

namespace Fuzz {

/**
 * The input as a byte array over libFuzzer's own buffer, without a copy and
 * without a terminating NUL: a parser that reads one byte too far reads past
 * the allocation, which AddressSanitizer reports.
 */
[[nodiscard]] inline QByteArray bytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace Fuzz
