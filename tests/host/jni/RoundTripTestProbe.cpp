// TEST ONLY: the game's side of the JVM round-trip test. A Java test driver calls these to
// make the game ask the host (whichever Java class is loaded as the host) and report what
// the asking screen heard. The game never calls them.
#include <jni.h>

#include "host/CoinPacks.h"
#include "host/HostAsker.h"
#include "host/SDKUtil.h"

namespace {
constexpr jint kNoAnswer = -99;  // the asker was not called back during the request
}  // namespace

// Asks for a rewarded video; returns the result the asker got.
extern "C" JNIEXPORT jint JNICALL Java_com_sugaryglen_host_RoundTripTestProbe_testOnlyAskForVideo(JNIEnv*,
                                                                                                  jclass) {
    SDKUtil::setMusicEnabledSource([] { return false; });
    HostAsker asker;
    jint heard = kNoAnswer;
    SDKUtil::getInstance()->playVideo(
        asker, [&](int result) { heard = result; }, VideoType::video_coin);
    return heard;
}

// Buys a coin pack; returns the coins the asker was granted.
extern "C" JNIEXPORT jint JNICALL Java_com_sugaryglen_host_RoundTripTestProbe_testOnlyBuyPack(JNIEnv*, jclass,
                                                                                              jint pack) {
    HostAsker asker;
    jint heard = kNoAnswer;
    SDKUtil::getInstance()->buyCoin(
        asker, [&](int coins, int result) { heard = result == 1 ? coins : -result; },
        kFirstCoinProductId + pack);
    return heard;
}
