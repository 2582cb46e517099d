// SDKApi: turns the game's host requests into messages and the host's answers into calls.
//
// Construction registers the three answer handlers of group "Ads_Group" ("VideoCallBack",
// "BuyCallBack", "hasReward", in that order); destruction removes the whole group. Each
// answer handler reads its answer (HostAnswer) and always ends in the matching virtual
// result call, with result -1 and no sku when the answer said nothing usable.
#pragma once

#include <optional>
#include <string>

#include "host/HostAdTypes.h"

class SDKApi {
public:
    SDKApi();
    virtual ~SDKApi();
    SDKApi(const SDKApi&) = delete;
    SDKApi& operator=(const SDKApi&) = delete;

    virtual void addBannerEvent(BannerType type);              // "Banner"
    virtual void addInterstitialEvent(InterstitialType type);  // "Interstitial"
    virtual void addNativeEvent(NativeADType type);            // "Native"
    virtual void addVideoEvent(VideoType type);                // "Video", answered by "VideoCallBack"
    virtual void getVideoResult(const std::string& sku, int resultCode) = 0;
    virtual void getBuyResult(int sku, int resultCode) = 0;
    virtual void getRewardResult(const std::string& sku, int resultCode) = 0;

    void loadBannerAd(BannerType type);              // "Load_Banner"
    void loadInterstitialAd(InterstitialType type);  // "Load_Interstitial"

    // One "sendAdActions" message; "to_be_called" only when toBeCalled is not empty.
    static bool sendAdActionOpt(const std::string& type, const std::string& eventcode,
                                const std::string& toBeCalled = {});
    // One analytics event of group "User_Group"; "info" only when not empty.
    static bool addUserEvent(const std::string& eventcode, const std::string& info = {});

    // The answer handlers (public so the bridge's behaviour can be driven directly).
    void VideoCallBack(const std::string& text);
    void BuyCallBack(const std::string& text);
    void hasRewardCallBack(const std::string& text);
};
