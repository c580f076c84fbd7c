/*
 * Runs one HTTP exchange with libcurl on the calling thread and returns when it has ended. The
 * callbacks gather headers and body into a local Answer, and Exchange then turns libcurl's result
 * into the response's error fields. Redirects are not followed, so a 3xx status comes back as the
 * answer.
 */
#include "engine/net/BlockingHttp.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

#include "engine/net/CurlMethod.h"

#ifndef CORRIDORS_VERSION
// A build that defines no version sends "corridors/0" as its user agent.
#define CORRIDORS_VERSION "0"
#endif

namespace engine {

namespace {

// 64 shifted left by 20 is 67,108,864 bytes; a body of exactly that size is still accepted.
constexpr std::size_t kMaxAnswerBytes = 64u << 20;

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

struct Answer {
    HttpResponse response;
    bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* context) {
    auto& answer = *static_cast<Answer*>(context);
    const size_t bytes = size * count;
    if (answer.response.body.size() + bytes > kMaxAnswerBytes) {
        answer.tooLarge = true;
        // Returning fewer bytes than were given makes libcurl abort the transfer with a write
        // error; tooLarge records the real reason.
        return 0;
    }
    answer.response.body.insert(answer.response.body.end(), data, data + bytes);
    return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* context) {
    auto& headers = static_cast<Answer*>(context)->response.headers;
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    // A status line opens a new answer, so the headers of an interim one, such as 100 Continue,
    // are dropped.
    if (line.rfind("HTTP/", 0) == 0) {
        headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return size * count;
}

}  // namespace

HttpResponse BlockingHttp::Exchange(const BlockingRequest& request) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    Answer answer;
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        answer.response.error = "cannot start a web request";
        return answer.response;
    }
    CURL* c = curl.get();
    char errorText[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "corridors/" CORRIDORS_VERSION);
    // At least 1 ms, because libcurl reads 0 as no limit: 0.0004 s would be cut to 0. The connect
    // time-out below gets the same floor and cannot exceed the total.
    const long total = std::max(1L, static_cast<long>(request.timeoutSeconds * 1000.0));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, total);
    curl_easy_setopt(
        c, CURLOPT_CONNECTTIMEOUT_MS,
        std::min(total, std::max(1L, static_cast<long>(request.connectTimeoutSeconds * 1000.0))));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &answer);

    curl_parts::SetMethod(c, request.method, request.body);
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers) {
        const std::string lower = Lower(name);
        // These three names go out in lower case, so "Content-Type" is sent as "content-type", and
        // libcurl uses the given line in place of its own.
        const bool own = lower == "host" || lower == "content-length" || lower == "content-type";
        headers = curl_slist_append(headers, ((own ? lower : name) + ": " + value).c_str());
    }
    // A name with no value removes the header, so libcurl does not wait for a 100 Continue before
    // sending a large body.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);

    const CURLcode code = curl_easy_perform(c);
    curl_slist_free_all(headers);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer.response.status);
    // Checked before the code, which in this case is just the write error that OnBody provoked.
    if (answer.tooLarge) {
        answer.response.error = "answer larger than " + std::to_string(kMaxAnswerBytes) + " bytes";
    } else if (code != CURLE_OK) {
        answer.response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        answer.response.error = *errorText ? errorText : curl_easy_strerror(code);
    }
    return answer.response;
}

}  // namespace engine
