// libFuzzer target for the unpacker and the payload's table: any input must end in a
// result or a refusal, never outside its buffers (the sanitizers watch every access).
// An input starting with an even byte is a bare stream unpacked into as many bytes as
// its next two bytes say; any other is a payload, every file of which is extracted.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "payload.h"
#include "unpack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    if (data[0] % 2 == 0) {
        std::vector<std::uint8_t> out(static_cast<std::size_t>(data[1]) << 8 | data[2]);
        pack::Unpacker unpacker(data + 3, size - 3, out.data(), out.size());
        const bool ok = unpacker.Run(out.size());
        if (unpacker.Done() > out.size() || (ok && unpacker.Done() != out.size())) std::abort();
        return 0;
    }
    pack::Payload payload;
    if (!payload.Open(data + 1, size - 1) || payload.Total() > (1u << 22)) return 0;
    for (const pack::CarriedFile& file : payload.Files()) {
        std::vector<std::uint8_t> bytes;
        if (payload.Extract(file, bytes) && bytes.size() != file.size) std::abort();
    }
    return 0;
}
