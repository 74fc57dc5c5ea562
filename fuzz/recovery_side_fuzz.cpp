// Side file of a recovery copy: any bytes give a side or nothing, and a side we write reads back the same.
#include "core/recovery.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto side = hs::ParseRecoverySide(bytes);
    if (!side)
        return 0;
    if (!side->ClientFile.empty() && side->ClientFile.string().front() != '/') {
        std::fprintf(stderr, "recovery side: a relative client file was taken\n");
        std::abort();
    }
    if (hs::ParseRecoverySide(hs::RecoverySideText(*side)) != side) {
        std::fprintf(stderr, "recovery side: the side written does not read back\n");
        std::abort();
    }
    return 0;
}
