// HostAnswer: what one host answer says, read from its text.
//
// An answer carries calling_method_params.<method>.{resultCode, sku}. Reading starts from
// result -1 and no sku, and keeps them when the text does not parse, when a level of the path
// is missing or not an object, when "sku" is missing or of the wrong kind, or when
// "resultCode" is not an integer. A missing "resultCode" alone counts as 0 (a failure).
#pragma once

#include <string>

struct HostAnswer {
    enum class SkuKind { Text, Integer };

    int resultCode = -1;
    std::string textSku;     // "VideoCallBack" and "hasReward" answers
    int integerSku = -1;     // "BuyCallBack" answers: the product id
    bool parsed = false;     // the text was JSON
    bool found = false;      // the method's member was there and well formed
    std::string parseError;  // why the text was not JSON

    static HostAnswer read(const std::string& text, const char* method, SkuKind skuKind);
};
