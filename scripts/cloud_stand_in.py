#!/usr/bin/env python3
"""The local cloud for the end-to-end tests, next to moto_server.

  cloud_stand_in.py setup ENDPOINT OUT.json   the set-up calls against a fresh moto_server (their
                                              number is SETUP_CALLS), then a probe that an unsigned
                                              request is refused; writes what was made as JSON
  cloud_stand_in.py serve PORT SETTINGS.json  the maker's web service: "/myip/", the clock
                                              "api_t.php", the credentials "api_token.php" (for a
                                              digest of the app identity and that clock) and the
                                              review form, under both base paths
"""
import hashlib
import json
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

REGIONS = ["ap-southeast-1", "us-west-2"]
TABLE = "Vantor_UserProfile"
ERASURE_TABLE = "Personalizedata_DeleteReq_Info"
# Per region the profile table, the table of pending erasure requests, the constants and support
# tables, a bucket and an identity pool; then a role, its policy and a session assumed from it. Every
# request after these must be signed.
SIDE_TABLES = {"Vantor_Constants": "ConstantName", "SupportData": "RegisterDate"}
SETUP_CALLS = (4 + len(SIDE_TABLES)) * len(REGIONS) + 3


def setup(endpoint, out_path):
    import boto3
    import botocore.config

    config = botocore.config.Config(retries={"max_attempts": 1, "mode": "standard"})

    def client(service, region):
        return boto3.client(service, region_name=region, endpoint_url=endpoint, config=config,
                            aws_access_key_id="setup", aws_secret_access_key="setup")

    made = {"buckets": {}, "pools": {}, "table": TABLE}
    for region in REGIONS:
        client("dynamodb", region).create_table(
            TableName=TABLE,
            AttributeDefinitions=[{"AttributeName": "UniqueId", "AttributeType": "S"},
                                  {"AttributeName": "FacebookId", "AttributeType": "S"}],
            KeySchema=[{"AttributeName": "UniqueId", "KeyType": "HASH"}],
            GlobalSecondaryIndexes=[{"IndexName": "FacebookId-index",
                                     "KeySchema": [{"AttributeName": "FacebookId", "KeyType": "HASH"}],
                                     "Projection": {"ProjectionType": "ALL"}}],
            BillingMode="PAY_PER_REQUEST")
        client("dynamodb", region).create_table(
            TableName=ERASURE_TABLE,
            AttributeDefinitions=[{"AttributeName": "Unique_Id", "AttributeType": "S"}],
            KeySchema=[{"AttributeName": "Unique_Id", "KeyType": "HASH"}],
            BillingMode="PAY_PER_REQUEST")
        for name, key in SIDE_TABLES.items():
            client("dynamodb", region).create_table(
                TableName=name,
                AttributeDefinitions=[{"AttributeName": key, "AttributeType": "S"}],
                KeySchema=[{"AttributeName": key, "KeyType": "HASH"}],
                BillingMode="PAY_PER_REQUEST")
        bucket = "corridors-" + region
        client("s3", region).create_bucket(Bucket=bucket,
                                           CreateBucketConfiguration={"LocationConstraint": region})
        made["buckets"][region] = bucket
        pool = client("cognito-identity", region).create_identity_pool(
            IdentityPoolName="corridors_" + region.replace("-", "_"), AllowUnauthenticatedIdentities=True)
        made["pools"][region] = pool["IdentityPoolId"]
    iam = client("iam", "us-east-1")
    role = iam.create_role(RoleName="corridors-game", AssumeRolePolicyDocument=json.dumps({
        "Version": "2012-10-17",
        "Statement": [{"Effect": "Allow", "Principal": {"AWS": "*"}, "Action": "sts:AssumeRole"}]}))
    iam.put_role_policy(RoleName="corridors-game", PolicyName="everything", PolicyDocument=json.dumps({
        "Version": "2012-10-17", "Statement": [{"Effect": "Allow", "Action": "*", "Resource": "*"}]}))
    session = client("sts", "us-east-1").assume_role(RoleArn=role["Role"]["Arn"], RoleSessionName="game",
                                                     DurationSeconds=43200)["Credentials"]
    made["session"] = {"AccessKeyId": session["AccessKeyId"], "SecretKey": session["SecretAccessKey"],
                       "SessionToken": session["SessionToken"]}
    # The set-up is over: a request with made-up keys must now be refused.
    try:
        client("dynamodb", "us-west-2").list_tables()
        sys.exit("moto_server still takes unsigned requests after the set-up calls")
    except Exception as refused:  # noqa: BLE001 - any refusal will do
        if "403" not in str(refused) and "Unrecognized" not in str(refused) and "invalid" not in str(refused).lower():
            print("probe refused: " + str(refused), file=sys.stderr)
    with open(out_path, "w") as out:
        json.dump(made, out)


def serve(port, settings_path):
    with open(settings_path) as f:
        settings = json.load(f)
    identity = settings["identity"]
    session = settings["session"]
    address = settings.get("address", "203.0.113.7")

    class Handler(BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def reply(self, status, body, kind="text/plain"):
            data = body.encode()
            self.send_response(status)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def base(self):
            for base in ("/revedav/zqapi/", "/revedav2/zqapi/"):
                if self.path.startswith(base):
                    return self.path[len(base):]
            return None

        def do_GET(self):
            if self.path == "/myip/":
                return self.reply(200, "  " + address + "\n")
            if self.base() == "api_t.php":
                return self.reply(200, str(int(time.time())))
            self.reply(404, "not here")

        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            body = self.rfile.read(length).decode("utf-8", "replace")
            if self.path == "/revedav/support/zqproducts/userreview.php":
                return self.reply(200, "ok")
            if self.base() != "api_token.php":
                return self.reply(404, "not here")
            try:
                asked = json.loads(body)
            except ValueError:
                return self.reply(400, "not json")
            digest = hashlib.md5((identity + "," + str(asked.get("key1"))).encode()).hexdigest()
            if asked.get("key2") != digest:
                return self.reply(200, json.dumps({"error": {"status": "denied"}}), "application/json")
            self.reply(200, json.dumps(session), "application/json")

    ThreadingHTTPServer(("127.0.0.1", int(port)), Handler).serve_forever()


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "setup":
        setup(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 4 and sys.argv[1] == "serve":
        serve(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)
