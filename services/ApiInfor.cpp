/*
 * Turns the service settings into JSON and reads them back field by field. FromJson first refuses
 * a text that nests too deep, does not parse or is no object. It then copies the caller's values,
 * lets a Reader lay the document's fields over the copy, and moves the copy back at the end. A bad
 * field costs only itself, so a result of true means that the document was read, not that each
 * field was accepted.
 */
#include "services/ApiInfor.hpp"

#include <cmath>
#include <limits>

#include "engine/RemoteConfig.hpp"

namespace starlock {
namespace {

using engine::Json;

// Holds references to the document and the warnings, so it must not outlive them. Its readers
// write to out only after the value has passed their checks. They test contains first, because
// indexing a const document with a missing key is undefined.
struct Reader {
    const Json& doc;
    std::vector<std::string>& warnings;

    bool Wrong(const char* key, const char* expected) {
        warnings.push_back(std::string("service info: '") + key + "' is " + doc[key].type_name() +
                           ", expected " + expected + "; it keeps its default");
        return false;
    }
    void Int(const char* key, int& out, int lo, int hi) {
        if (!doc.contains(key)) return;
        const Json& v = doc[key];
        if (!v.is_number_integer()) {
            Wrong(key, "a whole number");
            return;
        }
        // Read as 64 bits before the range check, so 3000000000 is reported as too large instead
        // of being cut down to an int that might pass.
        const auto n = v.get<long long>();
        if (n < lo || n > hi) {
            warnings.push_back(std::string("service info: '") + key + "' = " + std::to_string(n) +
                               " is outside " + std::to_string(lo) + ".." + std::to_string(hi) +
                               "; it keeps its default");
            return;
        }
        out = static_cast<int>(n);
    }
    void Bool(const char* key, bool& out) {
        if (!doc.contains(key)) return;
        if (!doc[key].is_boolean()) {
            Wrong(key, "true or false");
            return;
        }
        out = doc[key].get<bool>();
    }
    void String(const char* key, std::string& out) {
        if (!doc.contains(key)) return;
        // Null counts as not given and raises no warning here, while the other readers report it
        // as a wrong type.
        if (doc[key].is_null()) return;  // none
        if (!doc[key].is_string()) {
            Wrong(key, "a string");
            return;
        }
        out = doc[key].get<std::string>();
    }
    void List(const char* key, std::vector<std::string>& out) {
        if (!doc.contains(key)) return;
        const Json& v = doc[key];
        if (!v.is_array() || v.size() > 100) {
            Wrong(key, "a list of at most 100 strings");
            return;
        }
        // Gathered apart so that one bad entry refuses the whole list: ["a", 5] leaves out as it
        // was, without the "a".
        std::vector<std::string> items;
        for (const auto& item : v) {
            if (!item.is_string()) {
                Wrong(key, "a list of strings");
                return;
            }
            items.push_back(item.get<std::string>());
        }
        out = std::move(items);
    }
};

}  // namespace

// The ad requests carry this name as their content rating. The return after the switch covers a
// number outside the enum.
const char* MaxAdContentRatingName(MaxAdContentRating rating) {
    switch (rating) {
        case MaxAdContentRating::None:
            return "None";
        case MaxAdContentRating::G:
            return "G";
        case MaxAdContentRating::PG:
            return "PG";
        case MaxAdContentRating::T:
            return "T";
        case MaxAdContentRating::MA:
            return "MA";
    }
    return "None";
}

engine::Json ApiInfor::ToJson() const {
    Json j = Json::object();
    j["versionCode"] = versionCode;
    j["whatNewVersion"] = whatNewVersion;
    j["BundleId"] = BundleId;
    j["StoreLink"] = StoreLink;
    j["IsUseBanner"] = IsUseBanner;
    j["IsUseInterstitial"] = IsUseInterstitial;
    j["IsUseReward"] = IsUseReward;
    j["AppName"] = AppName;
    j["AppId"] = AppId;
    j["BannerId"] = BannerId;
    j["InterstitialId"] = InterstitialId;
    j["RewardId"] = RewardId;
    j["offsetBanner"] = offsetBanner;
    j["InterstitialInterval"] = InterstitialInterval;
    j["TimeLoading"] = TimeLoading;
    j["NumTryLoad"] = NumTryLoad;
    j["TestDevices"] = TestDevices;
    j["KeyWords"] = KeyWords;
    j["MaxAdContentRating"] = static_cast<int>(maxAdContentRating);
    // Written only when on. Read over fresh defaults, a document without the key comes back as
    // off.
    if (AllowHttp) j["AllowHttp"] = true;
    return j;
}

bool ApiInfor::FromJson(const std::string& text, ApiInfor& out, std::vector<std::string>& warnings) {
    // Checked on the raw text, before the parser has to work through the nesting.
    if (!engine::RemoteConfig::DepthWithin(text, engine::RemoteConfig::kMaxDepth)) {
        warnings.push_back("service info: nested too deep; the built-in document stays in force");
        return false;
    }
    // With false as the last argument the parser does not throw on bad text but returns a
    // discarded value, which is tested next.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        warnings.push_back(
            std::string("service info: ") +
            (doc.is_discarded() ? "not valid JSON" : std::string("a JSON ") + doc.type_name()) +
            " instead of an object; the built-in document stays in force");
        return false;
    }
    ApiInfor next = out;
    Reader r{doc, warnings};
    const int big = std::numeric_limits<int>::max();
    r.Int("versionCode", next.versionCode, 0, big);
    r.String("whatNewVersion", next.whatNewVersion);
    r.String("BundleId", next.BundleId);
    r.String("StoreLink", next.StoreLink);
    r.Bool("IsUseBanner", next.IsUseBanner);
    r.Bool("IsUseInterstitial", next.IsUseInterstitial);
    r.Bool("IsUseReward", next.IsUseReward);
    r.String("AppName", next.AppName);
    r.String("AppId", next.AppId);
    r.String("BannerId", next.BannerId);
    r.String("InterstitialId", next.InterstitialId);
    r.String("RewardId", next.RewardId);
    // A divisor: 0 would divide by zero when the banner is placed.
    r.Int("offsetBanner", next.offsetBanner, 1, 1000);
    r.Int("InterstitialInterval", next.InterstitialInterval, 0, 24 * 3600);
    r.Int("TimeLoading", next.TimeLoading, 0, 30);
    // Retries happen at once, one after another: a handful is plenty.
    r.Int("NumTryLoad", next.NumTryLoad, 0, 10);
    r.List("TestDevices", next.TestDevices);
    r.List("KeyWords", next.KeyWords);
    // The range is checked before the cast to the enum: 4 becomes MA, while 5 or the string "MA"
    // adds a warning and keeps the earlier rating.
    if (doc.contains("MaxAdContentRating")) {
        const Json& v = doc["MaxAdContentRating"];
        if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 4)
            next.maxAdContentRating = static_cast<MaxAdContentRating>(v.get<int>());
        else
            warnings.push_back("service info: 'MaxAdContentRating' = " + engine::DescribeJson(v, 40) +
                               " is not one of 0 (None), 1 (G), 2 (PG), 3 (T), 4 (MA); it keeps its default");
    }
    r.Bool("AllowHttp", next.AllowHttp);
    out = std::move(next);
    return true;
}

}  // namespace starlock
