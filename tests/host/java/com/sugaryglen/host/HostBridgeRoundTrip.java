// The JVM round trip: the game (loaded as a native library) asks the Java host for a video
// and for coin pack 3; the host answers through the native entry; the asker must hear 1
// and 37000. Exits non-zero with a reason on any mismatch.
package com.sugaryglen.host;

public final class HostBridgeRoundTrip {
    private static int failures = 0;

    private static void expect(boolean ok, String what) {
        if (!ok) {
            System.err.println("FAILED: " + what);
            failures++;
        }
    }

    public static void main(String[] args) {
        HostBridge.received.clear();   // loads the library through HostBridge first

        int video = RoundTripTestProbe.testOnlyAskForVideo();
        expect(video == 1, "the video asker heard 1, got " + video);
        expect(HostBridge.received.size() == 1, "one message for the video, got " + HostBridge.received);
        expect(HostBridge.received.get(0).equals(
                "{\"calling_method_name\":\"sendAdActions\",\"calling_method_params\":{\"to_group\":\"Ads_Group\","
                + "\"type\":\"Video\",\"eventcode\":\"video_coin\",\"to_be_called\":\"VideoCallBack\"}}"),
                "the video request text, got " + HostBridge.received.get(0));

        HostBridge.received.clear();
        int coins = RoundTripTestProbe.testOnlyBuyPack(3);
        expect(coins == 37000, "the buyer of pack 3 got 37000 coins, got " + coins);
        expect(HostBridge.received.size() == 2, "a purchase and its payment report, got " + HostBridge.received);
        expect(HostBridge.received.size() == 2 && HostBridge.received.get(1).equals(
                "{\"calling_method_name\":\"userActions\",\"calling_method_params\":{\"to_group\":\"User_Group\","
                + "\"eventcode\":\"pay\",\"info\":\"1003\"}}"),
                "the payment report");

        // Answers with text the game cannot use must not crash the process.
        HostBridge.CPPNativeCallHandler("{not json");
        HostBridge.CPPNativeCallHandler("{\"to_group\":\"Ads_Group\",\"calling_method_name\":\"VideoCallBack\",\"x\":\"\ud800\"}");
        HostBridge.CPPNativeCallHandler(null);

        if (failures > 0) System.exit(1);
        System.out.println("host bridge round trip: ok");
    }
}
