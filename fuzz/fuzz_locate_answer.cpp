// SPDX-License-Identifier: MIT
// A Locate response: the first two bytes give the HTTP status (0 for a
// response without one), the rest is the body. A list of servers must cache
// and read back the same, and each address either forms a secure WebSocket
// URL or is refused as one.
#include "fuzz_support.h"
#include "locate_client.h"
#include "speed_test_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int code = (data[0] << 8 | data[1]) % 600;
    const std::optional<int> status = code == 0 ? std::nullopt : std::optional(code);
    const LocateResult result = interpretLocateResponse(status, Fuzz::bytes(data + 2, size - 2));

    const auto *servers = std::get_if<QList<MLabServer>>(&result);
    if (!servers)
        return 0;
    FUZZ_EXPECT(!status || (*status >= 200 && *status <= 299));
    const auto cached = encodeMLabServers(*servers);
    FUZZ_EXPECT(cached);
    FUZZ_EXPECT(decodeCachedMLabServers(*cached) == *servers);
    for (const MLabServer &server : *servers) {
        (void)displayName(server);
        for (const QString &address : {server.urls.downloadPath, server.urls.uploadPath}) {
            if (const auto url = parseTestURL(address))
                FUZZ_EXPECT(url->scheme() == u"wss");
        }
    }
    return 0;
}
