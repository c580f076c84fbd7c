#!/usr/bin/env python3
"""The social login over real starts against the local cloud (scripts/cloud-server.sh).

    social_login_runs.py CORRIDORS FIRST_SCRIPT LOGIN_SCRIPT DATA_DIR

With CORRIDORS_CLOUD_SETTINGS naming the server's cloud.env: a fresh data folder's first start (consent
accepted) gets the installation's identity and inserts its row; the folder is then set four sessions
on, and the next start, with the social login set to succeed, runs the login script: the menu offers
the login, connecting pays the login reward and the settings popup logs out. Prints "social login
runs: N passed, 0 failed" at the end.
"""
import json
import os
import shutil
import subprocess
import sys

game, first_script, login_script, data = sys.argv[1:5]
passed = 0


def check(condition, what):
    global passed
    if not condition:
        print("social login runs: FAILED: " + what)
        print("social login runs: %d passed, 1 failed" % passed)
        sys.exit(1)
    passed += 1
    print("ok: " + what)


def start(script, label, env=None):
    run = subprocess.run([game, "--headless", "--script", script, "--data-dir", data], capture_output=True,
                         text=True, timeout=120, env=dict(os.environ, **(env or {})))
    output = run.stdout + run.stderr
    with open(os.path.join(data, "run-%s.log" % label), "w") as log:
        log.write(output)
    check(run.returncode == 0, "the %s start ends well (exit %d)" % (label, run.returncode))
    return output


shutil.rmtree(data, ignore_errors=True)
start(first_script, "first")
prefs_path = os.path.join(data, "prefs.json")
prefs = json.load(open(prefs_path))
check(prefs["ints"].get("UserProfileDataInserted") == 1, "the first start inserts the player's row")
check(prefs["strings"].get("UserUniqueId", "").count(":") == 1, "the installation has a cloud identity")
prefs["ints"]["currentSessionCount"] = 4
with open(prefs_path, "w") as out:
    json.dump(prefs, out, indent=1)

output = start(login_script, "login", {"CORRIDORS_SOCIAL_LOGIN": "in"})
check("script login.script passed" in output, "the login script passes")
check(output.count("social network: logged in") == 1, "one login")
check("social network: logged out" in output, "the settings popup logs out")
prefs = json.load(open(prefs_path))
check(prefs["strings"].get("FacebookId") == "1000000000000001", "the social id is kept after the logout")
print("social login runs: %d passed, 0 failed" % passed)
