#!/usr/bin/env python3
"""Writes the game's sound effects and music as MP3 files under assets/Sugary_glen/.

Every sound is synthesised with sox (tones, plucks, noise bursts and short melodies) and
encoded with lame, so the same run always gives the same sounds. The MP3s are committed, so
building the game never needs these tools; run this again after changing a recipe:

    python3 tools/make_sounds.py [--out ASSETS_DIR]

Needs the Debian packages sox and lame (scripts/setup.sh installs them).
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

RATE = 22050

# Effect recipes: name -> list of sox "synth" segments (seconds, voice, frequency or range),
# played one after another, then a fade. Frequencies rise for rewards and fall for losses.
def tone(seconds, voice, freq):
    return (seconds, voice, freq)


EFFECTS = {
    "add_target": [tone(0.08, "sine", "660"), tone(0.12, "sine", "990")],
    "blast_col": [tone(0.35, "sawtooth", "1200-200")],
    "block_select": [tone(0.06, "square", "880")],
    "bn_pressed": [tone(0.07, "sine", "740")],
    "bomb_explosion": [tone(0.5, "brownnoise", "")],
    "booster_gain": [tone(0.1, "sine", "523"), tone(0.1, "sine", "659"), tone(0.2, "sine", "784")],
    "cake_down": [tone(0.3, "sine", "500-250")],
    "coin_added": [tone(0.06, "square", "1320"), tone(0.12, "square", "1760")],
    "color_wipe": [tone(0.6, "sine", "300-1800")],
    "drop": [tone(0.12, "sine", "600-300")],
    "hammer": [tone(0.05, "square", "200"), tone(0.2, "pinknoise", "")],
    "ice_break": [tone(0.25, "whitenoise", "")],
    "jewels_combine": [tone(0.3, "triangle", "400-1200")],
    "level_lose": [tone(0.25, "triangle", "392"), tone(0.25, "triangle", "330"), tone(0.5, "triangle", "262")],
    "make_trouble_1": [tone(0.3, "square", "150-90")],
    "plasma_cannon_fire": [tone(0.4, "sawtooth", "2000-100")],
    "praise_0": [tone(0.12, "sine", "659"), tone(0.25, "sine", "880")],
    "praise_1": [tone(0.12, "sine", "698"), tone(0.25, "sine", "988")],
    "praise_2": [tone(0.12, "sine", "784"), tone(0.25, "sine", "1047")],
    "praise_3": [tone(0.1, "sine", "784"), tone(0.1, "sine", "988"), tone(0.3, "sine", "1319")],
    "pretty": [tone(0.15, "sine", "880"), tone(0.3, "sine", "1175")],
    "seed_grow": [tone(0.3, "triangle", "200-500")],
    "shake": [tone(0.4, "brownnoise", "")],
    "slot_unlock": [tone(0.08, "square", "600"), tone(0.2, "square", "900")],
    "snail_move": [tone(0.3, "triangle", "180-140")],
    "snd_21": [tone(0.2, "pluck", "440")],
    "spawn": [tone(0.15, "sine", "300-700")],
    "spin_out": [tone(0.5, "sine", "900-300")],
    "spin_win": [tone(0.1, "square", "784"), tone(0.1, "square", "988"), tone(0.3, "square", "1568")],
    "star_achived": [tone(0.25, "sine", "1200-1800")],
    "star_award": [tone(0.1, "sine", "1047"), tone(0.3, "sine", "1568")],
    "target_achieved_1": [tone(0.1, "triangle", "659"), tone(0.1, "triangle", "784"), tone(0.3, "triangle", "1047")],
    "target_board": [tone(0.3, "sine", "400-1600")],
    "unlock": [tone(0.1, "square", "523"), tone(0.25, "square", "1047")],
    "weapon_fly": [tone(0.3, "sine", "800-1400")],
    "weapon_wood_hit": [tone(0.1, "pluck", "220")],
    "spin": [tone(0.05, "square", "1000")],
    "hello": [tone(0.15, "sine", "523"), tone(0.3, "sine", "784")],
    "welcome": [tone(0.15, "sine", "392"), tone(0.15, "sine", "523"), tone(0.3, "sine", "659")],
    "left5": [tone(0.15, "square", "880"), tone(0.15, "square", "880")],
    "coin_get": [tone(0.05, "square", "1568"), tone(0.12, "square", "2093")],
    "cat_dead": [tone(0.6, "sawtooth", "600-80")],
    "cat_fire": [tone(0.3, "sawtooth", "300-900")],
    "crown": [tone(0.1, "sine", "784"), tone(0.1, "sine", "1047"), tone(0.4, "sine", "1568")],
    "error": [tone(0.15, "square", "180"), tone(0.15, "square", "140")],
    "play": [tone(0.1, "sine", "659"), tone(0.25, "sine", "988")],
}
for n in range(1, 10):  # the cascade sounds climb a scale
    EFFECTS[f"SG_merge_{n}"] = [tone(0.14, "pluck", str(round(440 * 2 ** ((n - 1) * 2 / 12))))]

# Music: melodies of (note, beats) at a tempo, plucked, with a soft sine bass an octave down.
NOTES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def freq(note):
    if note == "-":
        return None
    name, octave = note[0], int(note[-1])
    shift = 1 if "#" in note else 0
    return 440 * 2 ** ((NOTES[name] + shift + (octave - 4) * 12) / 12)


MUSIC = {
    "menu": (132, "C5 E5 G5 E5 F5 A5 G5 - E5 G5 C6 G5 A5 F5 D5 - C5 E5 G5 E5 F5 A5 G5 E5 D5 F5 E5 C5 D5 B4 C5 -"),
    "level_bg": (144, "A4 C5 E5 C5 D5 F5 E5 - C5 E5 A5 E5 G5 E5 D5 - A4 C5 E5 C5 D5 F5 E5 C5 B4 D5 C5 A4 B4 G4 A4 -"),
    "level_bg2": (150, "G4 B4 D5 B4 C5 E5 D5 - B4 D5 G5 D5 E5 C5 A4 - G4 B4 D5 B4 C5 E5 D5 B4 A4 C5 B4 G4 A4 F#4 G4 -"),
    "achieve": (160, "C5 E5 G5 C6 G5 C6 E6 -"),
    "reels_spin": (200, "C5 D5 E5 G5 E5 D5 C5 D5 E5 G5 A5 G5 E5 D5 C5 -"),
    "snd_9": (140, "G4 C5 E5 G5 - E5 G5 C6 - - -"),
}


def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def sox_new(wav):
    """The start of a sox command that makes `wav` from nothing: mono, 16 bits, at RATE."""
    return ["sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", wav]


def synth_segments(segments, wav, gain=-6):
    cmd = sox_new(wav)
    for seconds, voice, f in segments:
        cmd += ["synth", str(seconds), voice] + ([f] if f else [])
        cmd.append(":")
    cmd.pop()
    total = sum(s for s, _, _ in segments)
    cmd += ["fade", "0.005", str(total), str(min(0.08, total / 3)), "gain", str(gain)]
    run(cmd)


def synth_music(tempo, melody, wav, work):
    beat = 60.0 / tempo
    parts = []
    for i, note in enumerate(melody.split()):
        part = os.path.join(work, f"n{i}.wav")
        f = freq(note)
        if f is None:
            run(sox_new(part) + ["trim", "0", str(beat)])
        else:
            run(sox_new(part) + ["synth", str(beat), "pluck", f"{f:.2f}", "synth", str(beat), "sine", "mix",
                                 f"{f / 2:.2f}", "fade", "0", str(beat), str(beat * 0.3), "gain", "-8"])
        parts.append(part)
    run(["sox"] + parts + [wav])


def encode(wav, mp3):
    os.makedirs(os.path.dirname(mp3), exist_ok=True)
    run(["lame", "--quiet", "-m", "m", "-b", "48", "--resample", "22.05", "-t", wav, mp3])


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="assets folder to write into")
    args = parser.parse_args(argv)
    for tool in ("sox", "lame"):
        if not shutil.which(tool):
            print(f"make_sounds: {tool} is missing; run scripts/setup.sh as root", file=sys.stderr)
            return 1
    root = os.path.join(args.out, "Sugary_glen")
    with tempfile.TemporaryDirectory() as work:
        for name, segments in sorted(EFFECTS.items()):
            wav = os.path.join(work, name + ".wav")
            synth_segments(segments, wav)
            encode(wav, os.path.join(root, "sounds", name + ".mp3"))
        for name, (tempo, melody) in sorted(MUSIC.items()):
            wav = os.path.join(work, name + ".wav")
            synth_music(tempo, melody, wav, work)
            encode(wav, os.path.join(root, "music", name + ".mp3"))
    print(f"wrote {len(EFFECTS)} effects and {len(MUSIC)} tracks under {os.path.normpath(root)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
