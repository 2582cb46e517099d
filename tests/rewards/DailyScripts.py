#!/usr/bin/env python3
"""Drives `sugary-lab script` through the daily rewards over several days on a saved store
and checks the dumps and the store after the game has ended:

    DailyScripts.py SUGARY_LAB SCRIPTS_DIR

The scripts start on a fixed wall clock later than any save made now, so the store's last
save lies in the past (full lives) and the board's draws repeat from run to run; each
`restart +86400` is a night away.
"""
import ScriptChecks
from ScriptChecks import expect, failures, prepared_store, stored

CLOCK = "2037-06-01 10:00:00"


def play(script, store, *extra):
    return ScriptChecks.play(script, store, "--clock", CLOCK, *extra)


def nodes(dump, name):
    return [n for n in dump["nodes"] if n["name"] == name]


def shown(dump, pattern, enabled=False):
    """Numbers k of the nodes `pattern % k` (1 to 7) that are visible (or enabled)."""
    return [k for k in range(1, 8) for n in nodes(dump, pattern % k)
            if (n.get("enabled") if enabled else n["visible"])]


def sign_in_over_three_days(folder):
    store = prepared_store(folder)
    dumps = play("signin_three_days.txt", store)
    if len(dumps) != 6:
        return failures.append(f"sign-in: {len(dumps)} dumps")
    day1, taken, same_day, day2, day3, after = dumps
    expect("sign-in day 1: opens by itself", day1["dialogs"], ["signLayer.csb"])
    expect("sign-in day 1: stamps", shown(day1, "Image_yes%d"), [])
    expect("sign-in day 1: active day", shown(day1, "Button_day%d", enabled=True), [1])
    expect("sign-in day 1: closes by itself", taken["dialogs"], [])
    expect("sign-in day 1: coins", taken["player"]["coins"], 888 + 300)
    expect("sign-in: a second start that day opens nothing", same_day["dialogs"], [])
    expect("sign-in day 2: opens by itself", day2["dialogs"], ["signLayer.csb"])
    expect("sign-in day 2: stamps", shown(day2, "Image_yes%d"), [1])
    expect("sign-in day 2: active day", shown(day2, "Button_day%d", enabled=True), [2])
    expect("sign-in day 3: stamps", shown(day3, "Image_yes%d"), [1, 2])
    expect("sign-in day 3: active day", shown(day3, "Button_day%d", enabled=True), [3])
    expect("sign-in day 2: three boosters", day3["player"]["boosters"], [0, 3, 0, 0, 0])
    expect("sign-in day 3: coins", after["player"]["coins"], 888 + 300 + 500)
    expect("sign-in: stored counter", stored(store).get("sign_index"), 3)


def gift_once_a_day(folder):
    store = prepared_store(folder)
    dumps = play("gift_once_a_day.txt", store, "--host", "succeed", "--host-delay", "0.5")
    if len(dumps) != 4:
        return failures.append(f"gift: {len(dumps)} dumps")
    offered, taken, same_day, next_day = dumps
    expect("gift: the dialog is open", offered["dialogs"], ["spreeLayer.csb"])
    expect("gift: the video is ready", [n.get("enabled") for n in nodes(offered, "Button_ad")], [True])
    before, after = offered["player"], taken["player"]
    gained = (after["coins"] - before["coins"]) + sum(after["boosters"]) - sum(before["boosters"]) \
        + after["unlimited"] - before["unlimited"]
    if gained <= 0:
        failures.append("gift: the watched video granted nothing")
    expect("gift: taken", after["daily"]["gift_taken"], True)
    expect("gift: the icon goes", [n["visible"] for n in nodes(taken, "onDaily")], [False])
    expect("gift: still taken after a restart", same_day["player"]["daily"]["gift_taken"], True)
    expect("gift: no icon after a restart", [n["visible"] for n in nodes(same_day, "onDaily")], [])
    expect("gift: offered again the next day", next_day["player"]["daily"]["gift_taken"], False)
    expect("gift: the icon is back the next day", [n["visible"] for n in nodes(next_day, "onDaily")], [True])
    expect("gift: the coins stay", next_day["player"]["coins"], after["coins"])


def quest_counted_during_play(folder):
    store = prepared_store(folder)
    dumps = play("quest_during_play.txt", store)
    if len(dumps) != 5:
        return failures.append(f"quest: {len(dumps)} dumps")
    drawn, playing, restarted, collected, later = dumps
    first = drawn["player"]["daily"]["quests"]
    expect("quest: states when drawn", [q["state"] for q in first], [0, -1, -1])
    counted = playing["player"]["daily"]["quests"][0]["progress"]
    if counted <= 0:
        failures.append("quest: nothing was counted during play")
    expect("quest: the restart mid-level keeps the count",
           restarted["player"]["daily"]["quests"][0]["progress"], counted)
    titles = [n.get("text") for n in nodes(restarted, "Bfl_title")][:1]
    expect("quest: the slot shows the count", titles, [f"{counted}/{first[0]['needed']}"])
    if counted < first[0]["needed"]:
        return failures.append(f"quest: {counted} counted, {first[0]['needed']} needed: nothing to collect")
    today = stored(store)["today"]["decoded"]["slots"][0]
    expect("quest: collected", [q["state"] for q in collected["player"]["daily"]["quests"]], [1, 0, -1])
    if today["RewardId"] == 8:
        expect("quest: coins paid", collected["player"]["coins"], drawn["player"]["coins"] + today["RewardNum"])
    expect("quest: kept after another restart", later["player"]["daily"]["quests"],
           collected["player"]["daily"]["quests"])


ScriptChecks.run_checks([(str(n), check) for n, check in
                         enumerate([sign_in_over_three_days, gift_once_a_day, quest_counted_during_play])])
