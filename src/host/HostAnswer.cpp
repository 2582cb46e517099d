/*
 * Walks down the parsed text one object at a time and returns at the first step that does not fit.
 * The sku and the code are both checked before either is stored, so an answer that is half right
 * leaves the defaults in place.
 */
#include "host/HostAnswer.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

HostAnswer HostAnswer::read(const std::string& text, const char* method, SkuKind skuKind) {
    HostAnswer answer;
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError()) {
        answer.parseError = rapidjson::GetParseError_En(doc.GetParseError());
        return answer;
    }
    answer.parsed = true;
    // Valid JSON such as [] ends here with parsed true and found false.
    if (!doc.IsObject()) return answer;
    auto params = doc.FindMember("calling_method_params");
    if (params == doc.MemberEnd() || !params->value.IsObject()) return answer;
    auto body = params->value.FindMember(method);
    if (body == params->value.MemberEnd() || !body->value.IsObject()) return answer;
    const auto& result = body->value;

    auto sku = result.FindMember("sku");
    if (sku == result.MemberEnd()) return answer;
    // No conversion is made: for an integer sku, the text "1001" is refused.
    if (skuKind == SkuKind::Text ? !sku->value.IsString() : !sku->value.IsInt()) return answer;
    auto code = result.FindMember("resultCode");
    int resultCode = 0;
    if (code != result.MemberEnd()) {
        if (!code->value.IsInt()) return answer;
        resultCode = code->value.GetInt();
    }
    answer.found = true;
    answer.resultCode = resultCode;
    // Only the field of the requested kind is filled; the other keeps its default.
    if (skuKind == SkuKind::Text)
        answer.textSku.assign(sku->value.GetString(), sku->value.GetStringLength());
    else
        answer.integerSku = sku->value.GetInt();
    return answer;
}
