/*
 * Lists and fetches stored objects from an HTTP address or from a local folder, whichever the
 * address names. List and Get follow the same path: count the request and copy the behaviour under
 * the lock, answer at once when offline, post a failure for a refused or malformed request, and
 * otherwise hand the work to Http or Background. The outcome reaches the caller through the done
 * callback, with a status and an error text. Address, behaviour and request count live in one
 * mutex-guarded block. Both sources put listings in sorted order and fail when there are too many
 * keys, so callers see no partial list.
 */
#include "engine/services/ObjectStorageStandIn.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/codec/Xml.h"
#include "engine/core/Background.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "engine/net/Http.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"

namespace engine {

struct ObjectStorageStandIn::Shared {
    mutable std::mutex mutex;
    std::optional<std::string> address;
    Behaviour behaviour = Behaviour::Serve;
    int requests = 0;
};

namespace {

using Status = ObjectStorageStandIn::Status;
using Listing = ObjectStorageStandIn::Listing;
using Object = ObjectStorageStandIn::Object;

bool IsHttp(std::string_view address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

// Percent-encodes everything but the unreserved characters (and "/" when it separates key parts).
std::string Encode(std::string_view text, bool keepSlash) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // The cast matters twice: std::isalnum is undefined for negative values, and the shifts
        // need 0 to 255. A space (0x20) becomes "%20"; "a b/c" gives "a%20b/c" with keepSlash and
        // "a%20b%2Fc" without.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~' || (keepSlash && c == '/')) {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

std::string WithoutTrailingSlash(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

std::filesystem::path FolderOf(const std::string& address) {
    std::filesystem::path folder = address.rfind("file://", 0) == 0 ? address.substr(7) : address;
    return folder.is_absolute() ? folder : Paths::DataFolder() / folder;
}

Listing ListFolder(const std::filesystem::path& bucketFolder, const std::string& prefix) {
    Listing listing;
    if (!Files::IsFolder(bucketFolder)) {
        listing.error = "no bucket folder '" + bucketFolder.string() + "'";
        return listing;
    }
    std::error_code error;
    // Links are not followed: a key is a file that lies in the bucket folder itself.
    std::filesystem::recursive_directory_iterator it(bucketFolder, error), end;
    for (; !error && it != end; it.increment(error)) {
        // is_regular_file looks through a link at its target, so the separate is_symlink test is
        // what keeps linked files out.
        if (!it->is_regular_file(error) || it->is_symlink(error)) continue;
        // Keys are paths relative to the bucket with forward slashes: "a/b.txt" for a file b.txt
        // in folder a. The prefix is compared as plain text, so "a/b" matches it too.
        std::string key = it->path().lexically_relative(bucketFolder).generic_string();
        if (key.rfind(prefix, 0) != 0) continue;
        // Tested after the prefix filter, so only matching files count. Exactly kMaxKeys keys
        // still succeed; one more fails the listing and empties it.
        if (listing.keys.size() == ObjectStorageStandIn::kMaxKeys) {
            listing.error = "more than " + std::to_string(ObjectStorageStandIn::kMaxKeys) + " keys";
            listing.keys.clear();
            return listing;
        }
        listing.keys.push_back(std::move(key));
    }
    if (error) {
        listing.error = "cannot list '" + bucketFolder.string() + "': " + error.message();
        listing.keys.clear();
        return listing;
    }
    // Directory iteration has no specified order; sorting makes the result repeatable. Success is
    // set only after the whole walk.
    std::sort(listing.keys.begin(), listing.keys.end());
    listing.status = Status::Success;
    return listing;
}

Listing ParseListing(const std::string& text) {
    Listing listing;
    auto document = XmlDocument::Parse(text);
    // The parse result is tested first, since Root() may be asked only of a document that parsed.
    // The root name then rejects well-formed XML of another kind, such as an error page.
    if (!document || document->Root().Name() != "ListBucketResult") {
        listing.error = document ? "not a storage listing" : "listing: " + document.error();
        return listing;
    }
    for (const XmlNode& contents : document->Root().Children("Contents")) {
        if (listing.keys.size() == ObjectStorageStandIn::kMaxKeys) {
            listing.error = "more than " + std::to_string(ObjectStorageStandIn::kMaxKeys) + " keys";
            listing.keys.clear();
            return listing;
        }
        listing.keys.push_back(contents.Child("Key").Text());
    }
    std::sort(listing.keys.begin(), listing.keys.end());
    listing.status = Status::Success;
    return listing;
}

bool IsOffline(ObjectStorageStandIn::Behaviour behaviour) {
    return behaviour == ObjectStorageStandIn::Behaviour::Offline ||
           Device::InternetReachability() == NetworkReachability::NotReachable;
}

}  // namespace

ObjectStorageStandIn::ObjectStorageStandIn() : shared_(std::make_shared<Shared>()) {}

ObjectStorageStandIn& ObjectStorageStandIn::Instance() {
    static ObjectStorageStandIn instance;
    return instance;
}

void ObjectStorageStandIn::List(std::string bucket, std::string prefix, std::function<void(Listing)> done) {
    Behaviour current;
    {
        // The inner scope frees the mutex before anything else runs. Address() locks the same
        // non-recursive mutex, and done may call back into this object, so holding it further
        // would deadlock. Refused and offline requests are counted too.
        std::lock_guard lock(shared_->mutex);
        ++shared_->requests;
        current = shared_->behaviour;
    }
    // This answer arrives before List returns, on the caller's thread, unlike the posted refusals
    // below. Callers must have their own state ready before they call.
    if (IsOffline(current)) return done(Listing{Status::Offline, {}, "offline"});
    if (current == Behaviour::Fail || !Paths::IsPlainName(bucket)) {
        const std::string why = current == Behaviour::Fail ? "refused" : "bad bucket name '" + bucket + "'";
        Runtime::Current().Post([done, why] { done(Listing{Status::Failure, {}, why}); });
        return;
    }
    const std::string address = Address();
    if (IsHttp(address)) {
        HttpRequest request;
        request.url =
            WithoutTrailingSlash(address) + "/" + bucket + "?list-type=2&prefix=" + Encode(prefix, false);
        request.timeoutSeconds = 30.0;
        request.maxBodyBytes = kMaxListingBytes;
        Http::Send(std::move(request), [done](const HttpOperation& op) {
            done(op.ok() ? ParseListing(op.Text()) : Listing{Status::Failure, {}, op.error()});
        });
        return;
    }
    const std::filesystem::path folder = FolderOf(address) / bucket;
    // The work captures copies of the folder and prefix, not this object, so later setting changes
    // do not touch a listing under way.
    Background::Run<Listing>([folder, prefix] { return ListFolder(folder, prefix); }, done);
}

void ObjectStorageStandIn::Get(std::string bucket, std::string key, std::function<void(Object)> done) {
    Behaviour current;
    {
        std::lock_guard lock(shared_->mutex);
        ++shared_->requests;
        current = shared_->behaviour;
    }
    if (IsOffline(current)) return done(Object{Status::Offline, {}, "offline"});
    const std::string address = Address();
    const std::filesystem::path bucketFolder = FolderOf(address) / bucket;
    // The key is checked against the bucket folder for HTTP addresses too, so both sources refuse
    // the same keys. For HTTP the resulting path is otherwise unused.
    auto file = Paths::Inside(bucketFolder, key);
    // The first matching reason is reported: refusal, then bucket, then key. An empty text means
    // that all three checks passed, which is also what makes *file valid further down.
    std::string why = current == Behaviour::Fail    ? "refused"
                      : !Paths::IsPlainName(bucket) ? "bad bucket name '" + bucket + "'"
                      : !file                       ? "bad key '" + key + "': " + file.error()
                                                    : "";
    if (!why.empty()) {
        Runtime::Current().Post([done, why] { done(Object{Status::Failure, {}, why}); });
        return;
    }
    if (IsHttp(address)) {
        HttpRequest request;
        request.url = WithoutTrailingSlash(address) + "/" + bucket + "/" + Encode(key, true);
        request.timeoutSeconds = 60.0;
        request.maxBodyBytes = kMaxObjectBytes;
        Http::Send(std::move(request), [done](const HttpOperation& op) {
            if (!op.ok()) return done(Object{Status::Failure, {}, op.error()});
            done(Object{Status::Success, op.Data(), ""});
        });
        return;
    }
    Background::Run<Object>(
        [path = *file] {
            auto bytes = Files::ReadBytes(path, kMaxObjectBytes);
            if (!bytes) return Object{Status::Failure, {}, bytes.error()};
            return Object{Status::Success, std::move(*bytes), ""};
        },
        done);
}

void ObjectStorageStandIn::SetAddress(std::string address) {
    std::lock_guard lock(shared_->mutex);
    shared_->address = std::move(address);
}

std::string ObjectStorageStandIn::Address() const {
    std::lock_guard lock(shared_->mutex);
    // An address that was set wins, even an empty one. An empty environment variable counts as
    // unset and leaves the default folder name.
    if (shared_->address) return *shared_->address;
    const char* fromEnvironment = std::getenv("CORRIDORS_CLOUD_STORAGE");
    return fromEnvironment && *fromEnvironment ? fromEnvironment : "CloudStorage";
}

void ObjectStorageStandIn::SetBehaviour(Behaviour behaviour) {
    std::lock_guard lock(shared_->mutex);
    shared_->behaviour = behaviour;
}

ObjectStorageStandIn::Behaviour ObjectStorageStandIn::behaviour() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->behaviour;
}

int ObjectStorageStandIn::Requests() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->requests;
}

void ObjectStorageStandIn::Reset() {
    // A new block returns everything to its defaults together: no set address, Behaviour::Serve
    // and a count of 0.
    shared_ = std::make_shared<Shared>();
}

}  // namespace engine
