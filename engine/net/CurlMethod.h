#pragma once
// How both HTTP clients tell libcurl the method and the body of a request; only engine/net includes it.

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace engine::curl_parts {

// GET and HEAD send no body; any other method sends `body` (which must outlive the transfer) as it is.
inline void SetMethod(CURL* c, std::string method, const std::string& body) {
    std::transform(method.begin(), method.end(), method.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    if (method == "GET") {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    } else {
        if (method != "POST") curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.c_str());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
    }
}

}  // namespace engine::curl_parts
