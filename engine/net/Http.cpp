/*
 * Sends HTTP requests from a small pool of worker threads and brings the results back to the main
 * thread. Send wraps a request in a Job and queues it; a worker takes it, runs the transfer in
 * Perform and passes it to HandOver, which completes the operation and calls the callback. The
 * mutex guards the queue and the running count, while a job's result belongs to the worker until
 * it is handed over. Shutdown stops and joins the workers, and a later Send starts new ones.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/MainThreadHandBack.h"
#include "engine/net/CurlMethod.h"
#include "engine/storage/Files.h"

#ifndef CORRIDORS_VERSION
// Becomes part of the user agent, which reads "corridors/0" when the build sets no version.
#define CORRIDORS_VERSION "0"
#endif

namespace engine {

// Hands finished work to operations on the main thread.
struct HttpDelivery {
    static void Complete(HttpOperation& op, HttpResponse response) {
        // The response is in place before done_ turns true, so an operation that reports itself
        // done has its answer.
        op.response_ = std::move(response);
        op.done_ = true;
    }
};

namespace {

constexpr int kWorkers = 4;

// Shared by the queue, the worker and the hand-over; the caller holds only `op`, through which it
// can ask for cancellation while the transfer runs.
struct Job {
    std::shared_ptr<HttpOperation> op;
    Http::Callback callback;
    MainThreadHandBack::Owner owner;  // the runtime current at Send
    HttpResponse result;
};

struct Client {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::shared_ptr<Job>> queue;
    std::vector<std::thread> workers;
    int running = 0;
    // Atomic because OnProgress reads it in the middle of a transfer without taking the mutex.
    std::atomic<bool> stopping{false};
    MainThreadHandBack handBack;

    ~Client();
};

Client& TheClient() {
    static Client client;
    return client;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// ---- one transfer, on a worker thread ------------------------------------------------------------

struct Transfer {
    // State the libcurl callbacks share during one transfer. The two flags record why a callback
    // broke it off, since libcurl itself reports only a general write error. fd stays -1 until the
    // first bytes for a file arrive.
    Job* job;
    CURL* curl;
    std::filesystem::path temp;
    int fd = -1;
    bool tooLarge = false;
    bool writeFailed = false;
    std::size_t received = 0;
};

bool Succeeded(CURL* curl) {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return status >= 200 && status < 300;
}

size_t OnBody(char* data, size_t size, size_t count, void* context) {
    auto& t = *static_cast<Transfer*>(context);
    const size_t bytes = size * count;
    // Counts what really arrives, so an answer that announced no length, or a wrong one, is still
    // stopped at the limit.
    t.received += bytes;
    if (t.received > t.job->op->request().maxBodyBytes) {
        t.tooLarge = true;
        return 0;
    }
    const auto& target = t.job->op->request().downloadTo;
    // Only a successful answer goes to the file; an error page stays in memory for the caller.
    if (!target.empty() && Succeeded(t.curl)) {
        // The file is opened with the first bytes of a successful answer, so a refused connection
        // or an error page creates none.
        if (t.fd < 0) {
            // A bare file name has an empty parent path, which stands for the current folder.
            if (!Files::CreateFolder(target.parent_path().empty() ? "." : target.parent_path())) {
                t.writeFailed = true;
                return 0;
            }
            // Own temporary name: two downloads of the same file must not write into one another.
            auto temp = Files::CreateTemporary(target);
            if (!temp) {
                t.writeFailed = true;
                return 0;
            }
            t.fd = temp->fd;
            t.temp = temp->path;
        }
        // write may take only part of the data: if it takes 10,000 of 16,384 bytes, the next round
        // writes the remaining 6,384 from where it stopped. A call interrupted by a signal is
        // simply repeated.
        for (size_t done = 0; done < bytes;) {
            const ssize_t n = ::write(t.fd, data + done, bytes - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                t.writeFailed = true;
                return 0;
            }
            done += static_cast<size_t>(n);
        }
        return bytes;
    }
    t.job->result.body.insert(t.job->result.body.end(), data, data + bytes);
    return bytes;
}

// Header names are matched without regard to case, as HTTP requires. The size test comes first and
// keeps the index within kName.
bool IsContentLength(std::string_view name) {
    constexpr std::string_view kName = "content-length";
    if (name.size() != kName.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(name[i])) != kName[i]) return false;
    }
    return true;
}

size_t OnHeader(char* data, size_t size, size_t count, void* context) {
    auto& headers = static_cast<Transfer*>(context)->job->result.headers;
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.rfind("HTTP/", 0) == 0) {
        headers.clear();  // a new answer after a redirect or a 100 Continue
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
        // An answer that announces more than the caller takes is refused before a byte of it arrives.
        if (IsContentLength(line.substr(0, colon))) {
            auto& t = *static_cast<Transfer*>(context);
            std::uint64_t announced = 0;
            // A value that is no number, or is too big for 64 bits, is passed over here and left
            // to the count in OnBody.
            const auto parsed = std::from_chars(value.data(), value.data() + value.size(), announced);
            if (parsed.ec == std::errc() && announced > t.job->op->request().maxBodyBytes) {
                t.tooLarge = true;
                return 0;
            }
        }
    }
    return size * count;
}

int OnProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& t = *static_cast<Transfer*>(context);
    // A non-zero result makes libcurl abort with CURLE_ABORTED_BY_CALLBACK, which NoteFailure
    // reports as cancelled. libcurl also calls this while no data flows, so a stalled transfer can
    // be cancelled too.
    return t.job->op->cancelRequested() || TheClient().stopping ? 1 : 0;
}

// How the transfer reaches the server and where its answer goes; never a protocol but HTTP(S).
void SetTransferOptions(CURL* c, const HttpRequest& request, Transfer& transfer, char* errorText) {
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    // Transfers run on several threads at once, and libcurl's signal-based time-outs do not suit
    // that.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Holds redirects to the same protocols as the first address, so a server cannot send the
    // client on to a file or another scheme.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c, CURLOPT_USERAGENT, "corridors/" CORRIDORS_VERSION);
    if (request.timeoutSeconds > 0) {
        // The floor of 1 ms matters because libcurl reads 0 as no limit. Connecting gets at most
        // 20 s of the total: 60 s gives 60,000 and 20,000 ms, while 5 s gives 5,000 for both. A
        // time-out of zero or less sets neither option.
        const long ms = std::max(1L, static_cast<long>(request.timeoutSeconds * 1000.0));
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, ms);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, std::min(ms, 20'000L));
    }
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    // libcurl calls the progress function only when this is switched off; without it neither
    // cancellation nor shutdown could interrupt a transfer.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
}

void SetMethod(CURL* c, const HttpRequest& request) {
    curl_parts::SetMethod(c, request.method, request.body);
}

using HeaderList = std::unique_ptr<curl_slist, void (*)(curl_slist*)>;

// libcurl does not copy the list, so the caller must hold the result until the transfer has ended.
HeaderList HeadersOf(const HttpRequest& request) {
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers) {
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    }
    headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip for large bodies
    return HeaderList(headers, curl_slist_free_all);
}

void NoteFailure(CURLcode code, const Transfer& transfer, const char* errorText, const HttpRequest& request,
                 HttpResponse& result) {
    // The flags are tested before the code, because a callback that stops the transfer leaves only
    // a write error there, which would hide the real cause.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "answer larger than " + std::to_string(request.maxBodyBytes) + " bytes";
    } else if (transfer.writeFailed) {
        result.error = "cannot write '" + request.downloadTo.string() + "'";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.cancelled = true;
        result.error = "cancelled";
    } else if (code != CURLE_OK) {
        result.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        result.error = *errorText ? errorText : curl_easy_strerror(code);
    }
}

// A good download takes the target's name; anything else leaves no file behind.
void FinishDownload(const Transfer& transfer, const HttpRequest& request, HttpResponse& result) {
    const bool keep = result.ok();
    if (keep && transfer.fd < 0) {  // an empty body is still a file
        if (auto written = Files::WriteAtomic(request.downloadTo, std::string_view()); !written) {
            result.error = written.error();
        }
    }
    if (transfer.fd >= 0) {
        // The data is flushed to disk before the rename, so after a crash the target's name does
        // not point at a half-written file. The rename replaces an existing target in one step,
        // and readers see either the old file or the new one.
        const bool synced = ::fsync(transfer.fd) == 0;
        ::close(transfer.fd);
        if (keep && synced && std::rename(transfer.temp.c_str(), request.downloadTo.c_str()) == 0) {
            // in place
        } else {
            ::unlink(transfer.temp.c_str());
            if (keep) result.error = "cannot write '" + request.downloadTo.string() + "'";
        }
    }
}

// Fills in job.result on the worker thread. Failures are reported through result.error, so
// WorkerLoop hands the job over in either case.
void Perform(Job& job) {
    const HttpRequest& request = job.op->request();
    HttpResponse& result = job.result;
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        result.error = "cannot start a web request";
        return;
    }
    Transfer transfer{&job, curl.get()};
    char errorText[CURL_ERROR_SIZE] = "";
    CURL* c = curl.get();
    SetTransferOptions(c, request, transfer, errorText);
    SetMethod(c, request);
    HeaderList headers = HeadersOf(request);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    const CURLcode code = curl_easy_perform(c);
    headers.reset();
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
    // Status and error are settled before FinishDownload, which asks result.ok() whether to keep
    // the file.
    NoteFailure(code, transfer, errorText, request, result);
    if (!request.downloadTo.empty()) FinishDownload(transfer, request, result);
    // A broken transfer gives no partial body. An error page such as a 404 leaves `error` empty,
    // so its body stays for the caller to read.
    if (!result.error.empty()) result.body.clear();
}

// ---- workers and hand-over ------------------------------------------------------------------------

// Completes the operation on the main thread; the callback runs only for the runtime that sent it.
void HandOver(Client& client, const std::shared_ptr<Job>& job) {
    client.handBack.Finish(job->owner, [job](bool forOwner) {
        // The operation is completed even when its runtime has gone, so anyone still holding it
        // sees it done; only the callback is held back.
        HttpDelivery::Complete(*job->op, std::move(job->result));
        if (forOwner && job->callback) job->callback(*job->op);
    });
}

void WorkerLoop() {
    Client& client = TheClient();
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(client.mutex);
            client.wake.wait(lock, [&] { return client.stopping || !client.queue.empty(); });
            // An empty queue here means the client is stopping. Jobs still queued at that point
            // are taken first, and OnProgress ends them as cancelled.
            if (client.queue.empty()) return;
            job = std::move(client.queue.front());
            client.queue.pop_front();
            // Counted in the same locked section that takes the job, so WaitForWorkers cannot see
            // an empty queue and no running work while a job is between the two.
            ++client.running;
        }
        Perform(*job);
        // Handed over before the worker counts as idle: whoever waited for it finds the result there.
        HandOver(client, job);
        std::lock_guard lock(client.mutex);
        --client.running;
        if (client.running == 0 && client.queue.empty()) client.idle.notify_all();
    }
}

void StopWorkers(Client& client) {
    {
        std::lock_guard lock(client.mutex);
        // Set under the mutex, so a worker that has just tested its wait condition cannot fall
        // asleep and miss the wake-up.
        client.stopping = true;
    }
    client.wake.notify_all();
    for (auto& worker : client.workers) {
        if (worker.joinable()) worker.join();
    }
    client.workers.clear();
    std::lock_guard lock(client.mutex);
    // Jobs that no worker took are handed over as cancelled, so their operations also reach an
    // end.
    for (auto& job : client.queue) {
        job->result.cancelled = true;
        job->result.error = "cancelled";
        HandOver(client, job);
    }
    client.queue.clear();
    // Lets the workers that a later Send starts wait for jobs again instead of leaving at once.
    client.stopping = false;
    client.idle.notify_all();
}

Client::~Client() {
    StopWorkers(*this);
}

}  // namespace

std::shared_ptr<HttpOperation> Http::Send(HttpRequest request, Callback onDone) {
    // Done before the first worker starts, because libcurl's own initialisation on first use is
    // not meant to run on several threads at once.
    GlobalInit();
    Client& client = TheClient();
    auto job = std::make_shared<Job>();
    job->op = std::make_shared<HttpOperation>(std::move(request));
    job->callback = std::move(onDone);
    job->owner = client.handBack.Take();
    // Kept aside because the job itself is moved into the queue below.
    auto op = job->op;
    {
        std::lock_guard lock(client.mutex);
        client.queue.push_back(std::move(job));
        while (static_cast<int>(client.workers.size()) < kWorkers) client.workers.emplace_back(WorkerLoop);
    }
    client.wake.notify_one();
    return op;
}

std::shared_ptr<HttpOperation> Http::Get(std::string url, Headers headers, double timeoutSeconds,
                                         Callback onDone) {
    HttpRequest request;
    request.url = std::move(url);
    request.headers = std::move(headers);
    request.timeoutSeconds = timeoutSeconds;
    return Send(std::move(request), std::move(onDone));
}

std::shared_ptr<HttpOperation> Http::Post(std::string url, std::string body, Headers headers,
                                          double timeoutSeconds, Callback onDone) {
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.body = std::move(body);
    request.headers = std::move(headers);
    request.timeoutSeconds = timeoutSeconds;
    return Send(std::move(request), std::move(onDone));
}

std::shared_ptr<HttpOperation> Http::Download(std::string url, std::filesystem::path file,
                                              double timeoutSeconds, Callback onDone) {
    HttpRequest request;
    request.url = std::move(url);
    request.downloadTo = std::move(file);
    request.timeoutSeconds = timeoutSeconds;
    return Send(std::move(request), std::move(onDone));
}

int Http::Pending() {
    return TheClient().handBack.Pending();
}

bool Http::WaitForWorkers(std::chrono::milliseconds limit) {
    Client& client = TheClient();
    std::unique_lock lock(client.mutex);
    // True once the queue is empty and no transfer runs, false when the limit passes first. By
    // then the results are handed over, but their callbacks may still be waiting for the main
    // thread.
    return client.idle.wait_for(lock, limit, [&] { return client.running == 0 && client.queue.empty(); });
}

void Http::Shutdown() {
    // Blocks until the workers have ended; running transfers are cut short at their next progress
    // call.
    StopWorkers(TheClient());
}

}  // namespace engine
