#!/usr/bin/env python3
"""The game's own profile sync over real starts against the local cloud (scripts/cloud-server.sh).

    game_sync_runs.py CORRIDORS MAZETOOL FIRST_SCRIPT LATER_SCRIPT DATA_DIR

With CORRIDORS_CLOUD_SETTINGS naming the server's cloud.env: a fresh data folder's first start (consent
accepted) inserts the player's row; then the makers grant 50 coins in the row ("CoinsToAdd"), and the
next start over the same folder lets the cloud win, credits the 50 coins once and leaves "0" in the
row; a third start credits nothing more. Prints "game sync runs: N passed, 0 failed" at the end.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import time

import boto3

game, mazetool, first_script, later_script, data = sys.argv[1:6]
settings = dict(line.split("=", 1) for line in open(os.environ["CORRIDORS_CLOUD_SETTINGS"]).read().split("\n")
                if "=" in line)
passed = 0


def check(condition, what):
    global passed
    if not condition:
        print("game sync runs: FAILED: " + what)
        print("game sync runs: %d passed, 1 failed" % passed)
        sys.exit(1)
    passed += 1
    print("ok: " + what)


def start(script, label):
    run = subprocess.run([game, "--headless", "--script", script, "--data-dir", data],
                         capture_output=True, text=True, timeout=120)
    with open(os.path.join(data, "run-%s.log" % label), "w") as log:
        log.write(run.stdout + run.stderr)
    check(run.returncode == 0, "the %s start ends well (exit %d)" % (label, run.returncode))
    return run.stdout + run.stderr


def tables():
    for region in ("ap-southeast-1", "us-west-2"):
        yield boto3.client("dynamodb", region_name=region, endpoint_url=settings["CORRIDORS_CLOUD_ENDPOINT"],
                           aws_access_key_id=settings["CORRIDORS_CLOUD_ACCESS_KEY_ID"],
                           aws_secret_access_key=settings["CORRIDORS_CLOUD_SECRET_ACCESS_KEY"],
                           aws_session_token=settings["CORRIDORS_CLOUD_SESSION_TOKEN"])


def row_of(unique_id):
    for client in tables():
        item = client.get_item(TableName=settings["CORRIDORS_CLOUD_TABLE"],
                               Key={"UniqueId": {"S": unique_id}}, ConsistentRead=True).get("Item")
        if item:
            return client, item
    return None, None


def saved_coins():
    plain = subprocess.run([mazetool, "decrypt", os.path.join(data, "UserData.xml")], capture_output=True,
                           text=True, timeout=30).stdout
    found = re.search(r"<Coins>(-?\d+)</Coins>", plain)
    return int(found.group(1)) if found else None


def wait_for_row(unique_id, done):
    # The last push of a run may still be on its way when the game quits; the row settles soon after.
    for _ in range(50):
        client, item = row_of(unique_id)
        if item and done(item):
            return item
        time.sleep(0.1)
    return row_of(unique_id)[1]


shutil.rmtree(data, ignore_errors=True)
output = start(first_script, "first")
check("the player's row was inserted" in output, "the first start inserts the row (OnDataInsertTedInAws)")
prefs = json.load(open(os.path.join(data, "prefs.json")))
unique_id = prefs["strings"].get("UserUniqueId", "")
check(prefs["ints"].get("UserProfileDataInserted") == 1, "the insert is marked in the preferences")
client, row = row_of(unique_id)
check(row is not None, "a row for " + unique_id + " is in the table")
# The insert list, in its order and types (the unit tests hold its conditional entries).
INSERT_LIST = [("UniqueId", "S"), ("FacebookId", "S"), ("CoinBalance", "N"), ("PurchasedCoins", "N"),
               ("CoinsToAdd", "N"), ("UserRank", "N"), ("WinStrike", "N"), ("TotalMultiplayerLost", "N"),
               ("TotalMultiplayerWon", "N"), ("TotalMultiplayerTied", "N"), ("CompletedAchievementIds", "S"),
               ("LastUnlockLevel", "N"), ("LastUnlockLevelEnemy", "N"), ("LastUnlockLevelSlippery", "N"),
               ("LastUnlockLevelTrap", "N"), ("LastUnlockLevelHard", "N"), ("LastUnlockLevelClassicBonus", "N"),
               ("LastPlayedTime", "S"), ("PushNotificationId", "S"), ("ConsentReceived", "BOOL"),
               ("ConsentTimeStamp", "S"), ("PrivacyPolicyVersion", "S"), ("GDPR_user", "BOOL"),
               ("ads_personalized_status", "BOOL"), ("ads_personalized_modified", "BOOL"),
               ("ads_personalized_timeStamp", "S"), ("delete_request_timestamp", "S"),
               ("delete_request_current_timestamp", "S"), ("delete_request_status", "BOOL"), ("Themes", "S"),
               ("Shapes", "S"), ("Avatars", "S"), ("UpdatedDateTime", "S"), ("UserNickName", "S"),
               ("TotalAdSeen_10", "S"), ("TotalInApps", "N"), ("TotalPlayingDays", "N"), ("Platform", "S")]
missing = [name + " (" + kind + ")" for name, kind in INSERT_LIST if kind not in row.get(name, {})]
check(not missing, "the inserted row holds the insert list" + (": missing " + ", ".join(missing) if missing else ""))
check(row["ConsentReceived"]["BOOL"] is True, "the row carries the accepted consent")
check(row["CoinsToAdd"]["N"] == "0", "nothing to credit in a fresh row")
coins = int(row["CoinBalance"]["N"])
check(saved_coins() == coins, "the row's balance is the saved one (%d)" % coins)

client.update_item(TableName=settings["CORRIDORS_CLOUD_TABLE"], Key={"UniqueId": {"S": unique_id}},
                   UpdateExpression="SET CoinsToAdd = :grant", ExpressionAttributeValues={":grant": {"N": "50"}})
output = start(later_script, "second")
check("the cloud copy wins" in output, "the second start lets the cloud win")
row = wait_for_row(unique_id, lambda item: item["CoinsToAdd"]["N"] == "0")
check(row["CoinsToAdd"]["N"] == "0", "the grant is cleared in the row")
check(int(row["CoinBalance"]["N"]) == coins + 50, "the row's balance holds the grant")
check(saved_coins() == coins + 50, "the save holds the 50 coins")

start(later_script, "third")
row = wait_for_row(unique_id, lambda item: True)
check(saved_coins() == coins + 50, "a third start credits nothing more")
check(int(row["CoinBalance"]["N"]) == coins + 50 and row["CoinsToAdd"]["N"] == "0", "the row stays as it was")
print("game sync runs: %d passed, 0 failed" % passed)
