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

using Reader = void (*)(std::string_view);
#define QORV_READER(Type) &ReadAs<Type>,
constexpr Reader kReaders[] = {QORV_EACH_RECORD(QORV_READER)};
#undef QORV_READER
constexpr size_t kRecordCount = sizeof(kReaders) / sizeof(kReaders[0]);

}  // namespace

// Under the fuzzer the first byte picks the record and the rest is the text;
// the replay of the seeds reads each whole seed as every record.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view whole(reinterpret_cast<const char*>(data), size);
#ifdef QORV_FUZZ_REPLAY
    for (Reader read : kReaders) read(whole);
#else
    if (size == 0) return 0;
    kReaders[data[0] % kRecordCount](whole.substr(1));
#endif
    return 0;
}
