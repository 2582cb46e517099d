#!/usr/bin/env python3
"""Drives `sugary-lab script` through the shop flows on a saved store and checks the dumps
and the store after the game has ended:

    ShopScripts.py SUGARY_LAB SCRIPTS_DIR
"""
import os

import ScriptChecks
from ScriptChecks import expect, failures, stored


def prepared_store(folder, **keys):
    """A save of a returning player (level 7, today's sign-in taken) with the given keys."""
    return ScriptChecks.prepared_store(folder, **{"sign_flag": "true", **keys})


def play(script, store, host):
    return ScriptChecks.play(script, store, "--host", host, "--host-delay", "0.5")


def buy_lives_for_coins(folder):
    store = prepared_store(folder, coin=2000, nTime=5400)
    dumps = play("buy_lives_for_coins.txt", store, "fail")
    if len(dumps) != 3:
        return failures.append(f"buy lives: {len(dumps)} dumps")
    expect("buy lives: dialog open", "spiritLayer.csb" in dumps[0]["dialogs"], True)
    expect("buy lives: lives before", dumps[0]["player"]["lives"], 3)
    for n, d in enumerate(dumps[1:], 1):
        expect(f"buy lives: coins (dump {n})", d["player"]["coins"], 500)
        expect(f"buy lives: lives (dump {n})", d["player"]["lives"], 5)
        expect(f"buy lives: dialogs (dump {n})", d["dialogs"], [])


def buy_coin_pack(folder, host, granted):
    store = prepared_store(folder, coin=100, cj_cnt_1=0)
    dumps = play("buy_coin_pack.txt", store, host)
    if len(dumps) != 2:
        return failures.append(f"coin pack ({host}): {len(dumps)} dumps")
    expect(f"coin pack ({host}): the shop stays open", "shopLayer.csb" in dumps[0]["dialogs"], True)
    for n, d in enumerate(dumps):
        expect(f"coin pack ({host}): coins (dump {n})", d["player"]["coins"], 100 + granted)
    expect(f"coin pack ({host}): stored coins", stored(store).get("coin"), 100 + granted)


def spin_never_answered(folder):
    store = prepared_store(folder, cj_cnt_1=6, coin=300)
    dumps = play("spin_never_answered.txt", store, "never")
    if len(dumps) != 2:
        return failures.append(f"spin never: {len(dumps)} dumps")
    expect("spin never: the wheel is open", dumps[0]["dialogs"][:1], ["spinLayer.csb"])
    left = [n.get("text") for n in dumps[0]["nodes"] if n["name"] == "Bfl_left"]
    expect("spin never: spins shown", left, ["6"])
    expect("spin never: closed by the back key", dumps[1]["dialogs"], [])
    after = stored(store)
    expect("spin never: stored spins", after.get("cj_cnt_1"), 6)
    expect("spin never: stored cool-down", after.get("nTime_cj_1"), 0)
    expect("spin never: coins", after.get("coin"), 300)


def spin_for_coins(folder):
    store = prepared_store(folder, cj_cnt_1=8, coin=300)
    dumps = play("spin_for_coins.txt", store, "succeed")
    if len(dumps) != 2:
        return failures.append(f"spin: {len(dumps)} dumps")
    won = dumps[0]["player"]["coins"] - 300
    expect("spin: a coin prize of the wheel", won in range(100, 801, 100), True)
    expect("spin: the wheel has closed", dumps[0]["dialogs"], [])
    expect("spin: coins after the restart", dumps[1]["player"]["coins"], 300 + won)
    after = stored(store)
    expect("spin: stored spins", after.get("cj_cnt_1"), 7)
    expect("spin: stored cool-down", 0 < after.get("nTime_cj_1", 0) <= 89, True)


def buy_booster_in_level(folder):
    # 50 coins are too few for a flash booster (100): its shop, the coin shop's first pack
    # (1600), back, one booster bought.
    store = prepared_store(folder, AvailableLevelIndex=16, coin=50, cj_cnt_1=0)
    dumps = play("buy_booster_in_level.txt", store, "succeed")
    if len(dumps) != 6:
        return failures.append(f"booster in level: {len(dumps)} dumps")
    playing, booster_shop, coin_shop, back, bought, restarted = dumps
    expect("booster in level: playing level 16", (playing["scene"], playing["play"]["level_number"]), ("play", 16))
    expect("booster in level: empty flash stock", playing["player"]["boosters"][0], 0)
    expect("booster in level: the booster shop", booster_shop["dialogs"], ["propsLayer.csb"])
    expect("booster in level: the coin shop above it", coin_shop["dialogs"], ["shopLayer.csb", "propsLayer.csb"])
    expect("booster in level: back in the booster shop", back["dialogs"], ["propsLayer.csb"])
    expect("booster in level: the pack paid", back["player"]["coins"], 1650)
    shown = [n.get("text") for n in back["nodes"] if n["name"] == "Bfl_coin_cnt" and n["visible"]]
    expect("booster in level: the booster shop shows the new coins", shown, ["1650"])
    expect("booster in level: the shop closed after buying", bought["dialogs"], [])
    expect("booster in level: still playing", bought["play"]["state"], "playing")
    for name, d in [("bought", bought), ("after the restart", restarted)]:
        expect(f"booster in level: flash stock ({name})", d["player"]["boosters"][0], 1)
        expect(f"booster in level: coins ({name})", d["player"]["coins"], 1550)
    after = stored(store)
    expect("booster in level: stored flash stock", after.get("BoosterCount_0"), 1)
    expect("booster in level: stored coins", after.get("coin"), 1550)


def pause_resume_quit(folder):
    store = prepared_store(folder, AvailableLevelIndex=16)
    dumps = play("pause_resume_quit.txt", store, "succeed")
    if len(dumps) != 5:
        return failures.append(f"pause: {len(dumps)} dumps")
    playing, paused, resumed, quit, restarted = dumps
    expect("pause: a life is taken for the level", playing["player"]["lives"], 4)
    expect("pause: the dialog", paused["dialogs"], ["pauseLayer.csb"])
    expect("pause: resumed", (resumed["dialogs"], resumed["play"]["state"]), ([], "playing"))
    expect("pause: a swap after resuming", resumed["play"]["moves_made"], 1)
    expect("pause: quit to the map", (quit["scene"], quit["dialogs"]), ("map", []))
    for name, d in [("quit", quit), ("after the restart", restarted)]:
        expect(f"pause: the life stays spent ({name})", d["player"]["lives"], 4)
    expect("pause: the stored life clock", stored(store).get("nTime", 9000) < 9000 - 1800 + 60, True)


def each_script_stands_alone_or_says_what_it_needs(folder):
    # A reader who runs a script on a fresh store either sees it through, or was told at
    # its top that it needs a prepared save.
    for name in sorted(os.listdir(ScriptChecks.SCRIPTS)):
        if not name.endswith(".txt"):
            continue
        with open(os.path.join(ScriptChecks.SCRIPTS, name)) as f:
            top = [line for line in f.read().splitlines() if line.startswith("#")]
        says = any("Needs a prepared save" in line for line in top)
        store = os.path.join(folder, name + ".db")
        done = ScriptChecks.run("script", os.path.join(ScriptChecks.SCRIPTS, name), "--store", store,
                                "--host", "succeed")
        expect(f"{name}: passes on a fresh store or says at its top that it needs a prepared save",
               done.returncode == 0 or says, True)


ScriptChecks.run_checks([("fresh", each_script_stands_alone_or_says_what_it_needs),
                         ("lives", buy_lives_for_coins),
                         ("pack", lambda f: buy_coin_pack(f, "succeed", 201000)),
                         ("pack_fail", lambda f: buy_coin_pack(f, "fail", 0)),
                         ("spin", spin_never_answered),
                         ("spin_coins", spin_for_coins),
                         ("booster_in_level", buy_booster_in_level),
                         ("pause", pause_resume_quit)])
