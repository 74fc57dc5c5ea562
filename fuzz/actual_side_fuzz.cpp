// Side file of the record of actual time: any bytes give a record or an error, never both, and a record we
// write reads back the same.
#include "core/actual_file.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const hs::ActualParse parsed = hs::ParseActualSide(bytes);
    if (parsed.Record.has_value() == !parsed.Error.empty()) {
        std::fprintf(stderr, "actual side: a record and an error, or neither\n");
        std::abort();
    }
    if (!parsed.Record)
        return 0;
    for (const hs::ActualEntry& e : parsed.Record->Entries)
        if (e.Note.size() > hs::kMaxActualNote || (hs::IsMissed(e.What) && e.By == hs::ActualBy::None)) {
            std::fprintf(stderr, "actual side: a record the program would refuse was taken\n");
            std::abort();
        }
    const hs::ActualParse again = hs::ParseActualSide(hs::ActualSideText(*parsed.Record));
    if (again.Record != parsed.Record) {
        std::fprintf(stderr, "actual side: the record written does not read back\n");
        std::abort();
    }
    return 0;
}
