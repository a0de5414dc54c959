// Any reply text read as every record the app knows: a record or nothing,
// never a crash; and a record read once writes out what it reads back as.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/json/JsonRecord.h"
#include "record_list.inc"

namespace {

template <class Record>
void ReadAs(std::string_view text) {
    Record record{};
    if (!platform::ReadJson(text, record)) return;
    const std::string once = platform::ToJson(record);
    Record again{};
    if (!platform::ReadJson(once, again)) __builtin_trap();
    if (platform::ToJson(again) != once) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
#define QORV_READ_AS(Type) ReadAs<Type>(text);
    QORV_EACH_RECORD(QORV_READ_AS)
#undef QORV_READ_AS
    return 0;
}
