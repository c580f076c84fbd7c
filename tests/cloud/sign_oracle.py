#!/usr/bin/env python3
"""Signs each case of a cases file with `mazetool cloud sign` and with botocore's signer, and fails on
any difference. botocore serves only as a reference here; the game never runs it.

  sign_oracle.py MAZETOOL CASES.json
"""
import json
import subprocess
import sys
import tempfile
from urllib.parse import quote

from botocore.auth import SigV4Auth
from botocore.awsrequest import AWSRequest
from botocore.credentials import Credentials


class PathAsGiven(SigV4Auth):
    # The path arrives encoded once, as a storage key is; botocore would encode it again.
    def _normalize_url_path(self, path):
        return path


def reference(case):
    keys = case["credentials"]
    signer = PathAsGiven(Credentials(keys["accessKeyId"], keys["secretAccessKey"], keys.get("sessionToken")),
                         case["service"], case["region"])
    r = case["request"]
    params = []
    for name, value in r.get("query", {}).items():
        for each in value if isinstance(value, list) else [value]:
            params.append((name, each))
    request = AWSRequest(method=r["method"], url="https://" + r["hostname"] + quote(r["path"], safe="/~"),
                         data=r.get("body", "").encode("utf-8"), params=params)
    for name, value in r.get("headers", {}).items():
        for each in value if isinstance(value, list) else [value]:
            request.headers.add_header(name, each)
    if keys.get("sessionToken"):
        request.headers["X-Amz-Security-Token"] = keys["sessionToken"]
    request.context["timestamp"] = "20150830T123600Z"
    canonical = signer.canonical_request(request)
    string_to_sign = signer.string_to_sign(request, canonical)
    signature = signer.signature(string_to_sign, request)
    headers = signer.signed_headers(signer.headers_to_sign(request))
    authorization = "AWS4-HMAC-SHA256 Credential=%s, SignedHeaders=%s, Signature=%s" % (
        signer.scope(request), headers, signature)
    return {"canonicalRequest": canonical, "stringToSign": string_to_sign, "authorization": authorization}


def main(mazetool, cases_path):
    with open(cases_path, encoding="utf-8") as f:
        suite = json.load(f)
    failures = 0
    for entry in suite["requests"]:
        case = {k: entry.get(k, suite.get(k)) for k in ("region", "service", "credentials", "signingDate")}
        case["request"] = entry["request"]
        with tempfile.NamedTemporaryFile("w", suffix=".json", encoding="utf-8") as f:
            json.dump(case, f, ensure_ascii=False)
            f.flush()
            ours = json.loads(subprocess.run([mazetool, "cloud", "sign", f.name], check=True,
                                             capture_output=True).stdout)
        expected = reference(case)
        for field in ("canonicalRequest", "stringToSign", "authorization"):
            if ours[field] != expected[field]:
                failures += 1
                print("%s: %s differs\n  ours:      %r\n  reference: %r" % (entry["name"], field, ours[field],
                                                                            expected[field]))
        if "authorization" in entry and ours["authorization"] != entry["authorization"]:
            failures += 1
            print("%s: authorization is not the suite's" % entry["name"])
    print("%d cases, %d differences" % (len(suite["requests"]), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
