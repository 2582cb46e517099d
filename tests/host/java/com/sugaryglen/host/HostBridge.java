// A small host application bridge for the JVM round-trip test: it receives the game's
// messages through RecieveCppMessage and answers every request that expects an answer at
// once, on the calling thread, through the game's native entry, as the phone's host would
// (always a success; a purchase answers with the product id it was asked for).
package com.sugaryglen.host;

import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

public final class HostBridge {
    static {
        // The round trip loads the test-only copy of the library, which adds the probes.
        System.loadLibrary(System.getProperty("sugaryglen.library", "sugary_jni"));
    }

    /** The game's entry for answers; must be called on the game's main thread. */
    public static native void CPPNativeCallHandler(String message);

    /** Every message the game sent, in order. */
    public static final List<String> received = new ArrayList<>();

    private HostBridge() {}

    /** Called by the game with one compact JSON message. */
    public static void RecieveCppMessage(String message) {
        received.add(message);
        String toBeCalled = member(message, "to_be_called");
        if (toBeCalled == null) return;
        String type = member(message, "type");
        String eventcode = member(message, "eventcode");
        String sku = "Buy".equals(type) ? eventcode : "\"" + eventcode + "\"";
        CPPNativeCallHandler("{\"to_group\":\"Ads_Group\",\"calling_method_name\":\"" + toBeCalled
                + "\",\"calling_method_params\":{\"" + toBeCalled + "\":{\"resultCode\":1,\"sku\":" + sku + "}}}");
    }

    // The game's messages hold only plain ASCII strings, so a pattern reads them.
    private static String member(String json, String key) {
        Matcher m = Pattern.compile("\"" + key + "\":\"([^\"]*)\"").matcher(json);
        return m.find() ? m.group(1) : null;
    }
}
