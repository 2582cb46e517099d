// TEST ONLY: native methods of the game's JNI library that make the game ask the host and
// report what the asking side heard (-99: nothing).
package com.sugaryglen.host;

public final class RoundTripTestProbe {
    private RoundTripTestProbe() {}

    /** Asks for a rewarded video; the result the asker got. */
    public static native int testOnlyAskForVideo();

    /** Buys coin pack `pack` (0 to 5); the coins the asker was granted. */
    public static native int testOnlyBuyPack(int pack);
}
