// The small readers of stored values: numbers, dates, names, accuracy lists and text bound for XML.
// Each answers a value or a refusal; names and XML texts come out as text XML 1.0 can hold.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/codec/Numbers.h"
#include "engine/codec/Xml.h"
#include "engine/time/DateTime.h"
#include "play/completion/DynamicDifficulty.h"
#include "profile/NickName.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)engine::Numbers::ParseInt(text);
    (void)engine::Numbers::ParseInt64(text);
    if (auto f = engine::Numbers::ParseDouble(text)) {
        (void)engine::DateTime::FromUnixSeconds(*f);
        (void)engine::TimeSpan::FromSeconds(*f);
        (void)engine::DateTime::Now().AddDays(*f);
    }
    if (auto general = engine::DateTime::ParseGeneral(text)) (void)general->ToGeneralString();
    if (auto binary = engine::DateTime::ParseBinaryText(text)) (void)binary->ToBinaryText();
    if (auto list = game::DynamicDifficulty::ParseAccuracyList(text)) {
        for (double value : *list)
            if (!std::isfinite(value)) __builtin_trap();
    }
    const std::string name = game::NickName::Clean(text);
    if (engine::XmlNode::XmlText(name) != name) __builtin_trap();
    const std::string kept = engine::XmlNode::XmlText(text);
    if (engine::XmlNode::XmlText(kept) != kept) __builtin_trap();
    return 0;
}
