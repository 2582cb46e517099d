/*
 * Turns effect, music and preload numbers into file paths, and neither opens nor plays a file
 * itself. An effect id indexes one fixed table and a preload position indexes a second one with
 * its own order, while a music id goes through a switch, because one music id stands for two
 * tracks. The three lookups read constant data alone and share no changing state, so they can be
 * called in any order. What comes back is a string literal that lasts as long as the program and
 * must not be freed. Where there is no file the answer is an empty string, never null.
 */
#include "shell/SoundFiles.h"

namespace {

// Effect ids 15 and 16 have no sound.
const char* const kEffects[kEffectCount] = {
    "Sugary_glen/sounds/add_target.mp3",
    "Sugary_glen/sounds/SG_merge_1.mp3",
    "Sugary_glen/sounds/SG_merge_2.mp3",
    "Sugary_glen/sounds/SG_merge_3.mp3",
    "Sugary_glen/sounds/SG_merge_4.mp3",
    "Sugary_glen/sounds/SG_merge_5.mp3",
    "Sugary_glen/sounds/SG_merge_6.mp3",
    "Sugary_glen/sounds/SG_merge_7.mp3",
    "Sugary_glen/sounds/SG_merge_8.mp3",
    "Sugary_glen/sounds/SG_merge_9.mp3",
    "Sugary_glen/sounds/blast_col.mp3",
    "Sugary_glen/sounds/block_select.mp3",
    "Sugary_glen/sounds/bn_pressed.mp3",
    "Sugary_glen/sounds/bomb_explosion.mp3",
    "Sugary_glen/sounds/booster_gain.mp3",
    "",
    "",
    "Sugary_glen/sounds/cake_down.mp3",
    "Sugary_glen/sounds/coin_added.mp3",
    "Sugary_glen/sounds/color_wipe.mp3",
    "Sugary_glen/sounds/drop.mp3",
    "Sugary_glen/sounds/hammer.mp3",
    "Sugary_glen/sounds/ice_break.mp3",
    "Sugary_glen/sounds/jewels_combine.mp3",
    "Sugary_glen/sounds/level_lose.mp3",
    "Sugary_glen/sounds/make_trouble_1.mp3",
    "Sugary_glen/sounds/plasma_cannon_fire.mp3",
    "Sugary_glen/sounds/praise_0.mp3",
    "Sugary_glen/sounds/praise_1.mp3",
    "Sugary_glen/sounds/praise_2.mp3",
    "Sugary_glen/sounds/praise_3.mp3",
    "Sugary_glen/sounds/pretty.mp3",
    "Sugary_glen/sounds/seed_grow.mp3",
    "Sugary_glen/sounds/shake.mp3",
    "Sugary_glen/sounds/slot_unlock.mp3",
    "Sugary_glen/sounds/snail_move.mp3",
    "Sugary_glen/sounds/snd_21.mp3",
    "Sugary_glen/sounds/spawn.mp3",
    "Sugary_glen/sounds/spin_out.mp3",
    "Sugary_glen/sounds/spin_win.mp3",
    "Sugary_glen/sounds/star_achived.mp3",
    "Sugary_glen/sounds/star_award.mp3",
    "Sugary_glen/sounds/target_achieved_1.mp3",
    "Sugary_glen/sounds/target_board.mp3",
    "Sugary_glen/sounds/unlock.mp3",
    "Sugary_glen/sounds/weapon_fly.mp3",
    "Sugary_glen/sounds/weapon_wood_hit.mp3",
    "Sugary_glen/sounds/spin.mp3",
    "Sugary_glen/sounds/hello.mp3",
    "Sugary_glen/sounds/welcome.mp3",
    "Sugary_glen/sounds/left5.mp3",
    "Sugary_glen/sounds/coin_get.mp3",
    "Sugary_glen/sounds/cat_dead.mp3",
    "Sugary_glen/sounds/cat_fire.mp3",
    "Sugary_glen/sounds/crown.mp3",
    "Sugary_glen/sounds/error.mp3",
    "Sugary_glen/sounds/play.mp3",
};

// The preload table numbers the files its own way; left5.mp3 is played but not preloaded.
const char* const kPreload[kPreloadCount] = {
    "Sugary_glen/music/achieve.mp3",         "Sugary_glen/music/level_bg.mp3",
    "Sugary_glen/music/level_bg2.mp3",       "Sugary_glen/music/menu.mp3",
    "Sugary_glen/music/reels_spin.mp3",      "Sugary_glen/music/snd_9.mp3",
    "Sugary_glen/sounds/coin_get.mp3",       "Sugary_glen/sounds/hello.mp3",
    "Sugary_glen/sounds/welcome.mp3",        "Sugary_glen/sounds/add_target.mp3",
    "Sugary_glen/sounds/SG_merge_1.mp3",     "Sugary_glen/sounds/SG_merge_2.mp3",
    "Sugary_glen/sounds/SG_merge_3.mp3",     "Sugary_glen/sounds/SG_merge_4.mp3",
    "Sugary_glen/sounds/SG_merge_5.mp3",     "Sugary_glen/sounds/SG_merge_6.mp3",
    "Sugary_glen/sounds/SG_merge_7.mp3",     "Sugary_glen/sounds/SG_merge_8.mp3",
    "Sugary_glen/sounds/SG_merge_9.mp3",     "Sugary_glen/sounds/blast_col.mp3",
    "Sugary_glen/sounds/block_select.mp3",   "Sugary_glen/sounds/bn_pressed.mp3",
    "Sugary_glen/sounds/bomb_explosion.mp3", "Sugary_glen/sounds/booster_gain.mp3",
    "Sugary_glen/sounds/cake_down.mp3",      "Sugary_glen/sounds/coin_added.mp3",
    "Sugary_glen/sounds/color_wipe.mp3",     "Sugary_glen/sounds/drop.mp3",
    "Sugary_glen/sounds/hammer.mp3",         "Sugary_glen/sounds/ice_break.mp3",
    "Sugary_glen/sounds/jewels_combine.mp3", "Sugary_glen/sounds/level_lose.mp3",
    "Sugary_glen/sounds/make_trouble_1.mp3", "Sugary_glen/sounds/plasma_cannon_fire.mp3",
    "Sugary_glen/sounds/praise_0.mp3",       "Sugary_glen/sounds/praise_1.mp3",
    "Sugary_glen/sounds/praise_2.mp3",       "Sugary_glen/sounds/praise_3.mp3",
    "Sugary_glen/sounds/pretty.mp3",         "Sugary_glen/sounds/seed_grow.mp3",
    "Sugary_glen/sounds/shake.mp3",          "Sugary_glen/sounds/slot_unlock.mp3",
    "Sugary_glen/sounds/snail_move.mp3",     "Sugary_glen/sounds/snd_21.mp3",
    "Sugary_glen/sounds/spawn.mp3",          "Sugary_glen/sounds/spin_out.mp3",
    "Sugary_glen/sounds/spin_win.mp3",       "Sugary_glen/sounds/star_achived.mp3",
    "Sugary_glen/sounds/star_award.mp3",     "Sugary_glen/sounds/target_achieved_1.mp3",
    "Sugary_glen/sounds/target_board.mp3",   "Sugary_glen/sounds/unlock.mp3",
    "Sugary_glen/sounds/weapon_fly.mp3",     "Sugary_glen/sounds/weapon_wood_hit.mp3",
    "Sugary_glen/sounds/spin.mp3",           "Sugary_glen/sounds/cat_dead.mp3",
    "Sugary_glen/sounds/cat_fire.mp3",       "Sugary_glen/sounds/crown.mp3",
    "Sugary_glen/sounds/error.mp3",          "Sugary_glen/sounds/play.mp3",
};

}  // namespace

// The id is the position in kEffects, so the order of that table is part of the contract: an entry
// added or removed in the middle shifts the sound of the ids after it. The two empty entries hold
// places 15 and 16 for that reason; with them id 17 gives cake_down.mp3, and the last id, 56,
// gives play.mp3.
const char* effectFile(_EFFECT_ID id) {
    // The range test comes before the table is read, so -1 or 57 gives the same empty string as a
    // silent id and a caller cannot tell the two apart.
    return id >= 0 && id < kEffectCount ? kEffects[id] : "";
}

// The function draws no random number itself: the caller passes the draw in, so the same arguments
// give the same path. For ids other than kMusicLevel the draw is ignored.
const char* musicFile(_BGM_ID id, long levelDraw) {
    switch (id) {
        case kMusicMenu:
            return "Sugary_glen/music/menu.mp3";
        case kMusicLevel:
            // A draw of 7 leaves 1 and gives level_bg.mp3, a draw of 8 leaves 0 and gives
            // level_bg2.mp3. The comparison with 1 counts on a draw that is not negative, as
            // lrand48 gives, since in C++ -7 % 2 is -1.
            return levelDraw % 2 == 1 ? "Sugary_glen/music/level_bg.mp3" : "Sugary_glen/music/level_bg2.mp3";
        case kMusicAchieve:
            return "Sugary_glen/music/achieve.mp3";
        case kMusicReels:
            return "Sugary_glen/music/reels_spin.mp3";
        case kMusicComplete:
            return "Sugary_glen/music/snd_9.mp3";
        // Id 4 ends here together with numbers outside 0 to 5.
        default:
            return "";
    }
}

// The index is a place in the loading order, not an effect id: preloadFile(12) is SG_merge_3.mp3,
// while effectFile(12) is bn_pressed.mp3. The first six places hold the music, both level tracks
// included.
const char* preloadFile(int index) {
    return index >= 0 && index < kPreloadCount ? kPreload[index] : "";
}
