#!/usr/bin/env python3
"""Counts the rows of the local cloud's support table that hold one message from one address.

    support_rows.py CLOUD_ENV EMAIL COMMENT QUERY_TYPE   prints the count over every region

CLOUD_ENV is the settings file scripts/cloud-server.sh writes; the session it names signs the scans.
"""

import os
import sys

import boto3

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "scripts"))
import cloud_stand_in  # noqa: E402


def main():
    env_file, email, comment, query_type = sys.argv[1:5]
    settings = {}
    with open(env_file) as f:
        for line in f:
            name, _, value = line.strip().partition("=")
            if name:
                settings[name] = value
    count = 0
    for region in cloud_stand_in.REGIONS:
        client = boto3.client("dynamodb", region_name=region, endpoint_url=settings["CORRIDORS_CLOUD_ENDPOINT"],
                              aws_access_key_id=settings["CORRIDORS_CLOUD_ACCESS_KEY_ID"],
                              aws_secret_access_key=settings["CORRIDORS_CLOUD_SECRET_ACCESS_KEY"],
                              aws_session_token=settings["CORRIDORS_CLOUD_SESSION_TOKEN"])
        for page in client.get_paginator("scan").paginate(TableName="SupportData"):
            for item in page["Items"]:
                if (item.get("Email", {}).get("S") == email and item.get("Comment", {}).get("S") == comment
                        and item.get("QueryType", {}).get("S") == query_type):
                    count += 1
    print(count)


if __name__ == "__main__":
    main()
