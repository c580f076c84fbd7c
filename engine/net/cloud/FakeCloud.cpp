/*
 * Plays the cloud services in memory so that tests can choose the answers and look at the
 * requests. The Make methods hand out small clients that hold a weak pointer to the one FakeCloud,
 * where the id cache, tables, objects and failure switches live, so clients made separately see
 * each other's changes. A call works out its answer and changes that state at once; just the
 * completion is put off, through Later. Database clients pass their work to Read, Update, Put and
 * Delete, while storage clients work on the object maps directly.
 */
#include "engine/net/cloud/FakeCloud.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine::cloud {

namespace {

// Completions go through the runtime's queue instead of being called in place, which keeps the
// promise that none runs before its call has returned.
void Later(std::function<void()> work) {
    Runtime::Current().Post(std::move(work));
}

// Gives at least one part, so empty text yields one empty string. The separator must not be empty,
// or the loop would never move forward.
std::vector<std::string> SplitOn(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (true) {
        const auto next = text.find(separator, at);
        parts.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) break;
        at = next + separator.size();
    }
    return parts;
}

// Negative, zero or positive, as Holds expects. Two numbers compare by value, so "9" comes before
// "10"; as text it would come after. Values of different kinds fall back to their text.
int Compare(const DbValue& a, const DbValue& b) {
    if (a.kind == DbValue::Kind::Number && b.kind == DbValue::Kind::Number) {
        const double x = std::strtod(a.text.c_str(), nullptr), y = std::strtod(b.text.c_str(), nullptr);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.kind == DbValue::Kind::Boolean && b.kind == DbValue::Kind::Boolean)
        return int(a.boolean) - int(b.boolean);
    return a.text.compare(b.text) < 0 ? -1 : a.text == b.text ? 0 : 1;
}

// An operator outside this list holds for no order, so a condition that uses one matches no row.
bool Holds(const std::string& op, int order) {
    if (op == "=") return order == 0;
    if (op == "<>") return order != 0;
    if (op == ">") return order > 0;
    if (op == ">=") return order >= 0;
    if (op == "<") return order < 0;
    if (op == "<=") return order <= 0;
    return false;
}

// The same counter gives the same id in every run: 1 becomes
// "5eed0001-0000-4000-8000-000000001eef", since 7919 is 1eef in hexadecimal. The 36 characters and
// the terminator fit the buffer.
std::string NewGuid(int n) {
    char text[40];
    std::snprintf(text, sizeof text, "%08x-0000-4000-8000-%012x", 0x5eed0000u + unsigned(n),
                  unsigned(n) * 7919u);
    return text;
}

}  // namespace

// With "Level = :l AND Score >= :s" the text splits into two parts and both must hold; a row with
// Score 10 meets the second when :s is 5. An empty expression matches every row. A part in another
// form, such as "begins_with(Name, :p)", counts as not met and reports no error.
bool FakeConditionHolds(const std::string& expression, const DbItem& values, const DbItem& row) {
    if (expression.empty()) return true;
    for (const std::string& part : SplitOn(expression, " AND ")) {
        // "name op :placeholder"
        const auto first = part.find(' ');
        const auto second = part.find(' ', first + 1);
        if (first == std::string::npos || second == std::string::npos) return false;
        const std::string name = part.substr(0, first);
        const std::string op = part.substr(first + 1, second - first - 1);
        // The placeholder is looked up with its colon, so the keys of the values must carry it
        // too.
        const auto value = values.find(part.substr(second + 1));
        const auto cell = row.find(name);
        // A row without the attribute never matches, not even with "<>".
        if (value == values.end() || cell == row.end()) return false;
        if (!Holds(op, Compare(cell->second, value->second))) return false;
    }
    return true;
}

// Stays outside the unnamed namespace because FakeCloud names it as a friend in engine::cloud;
// inside, it would be a different class without access to madeIds_. It holds no id itself but
// reads the cloud's cache by pool, so all credentials of a pool share one identity.
class FakeCredentials final : public IdentityCredentials {
public:
    FakeCredentials(std::weak_ptr<FakeCloud> cloud, std::string poolId, std::string region)
        : cloud_(std::move(cloud)), poolId_(std::move(poolId)), region_(std::move(region)) {}

    const std::string& poolId() const override { return poolId_; }
    const std::string& region() const override { return region_; }
    std::string GetCachedIdentityId() const override {
        auto cloud = cloud_.lock();
        if (!cloud) return {};
        const auto it = cloud->identityCache.find(poolId_);
        return it == cloud->identityCache.end() ? std::string() : it->second;
    }
    // Records the fetch with its game time and changes the cache right away, so
    // GetCachedIdentityId can show the new id before done has run. Another successful fetch
    // replaces the pool's id.
    void GetIdentityIdAsync(std::function<void(const std::string& error)> done) override {
        auto cloud = cloud_.lock();
        if (!cloud) return Later([done] { done("the cloud is gone"); });
        cloud->fetches.push_back({poolId_, Time::time});
        std::string error;
        switch (cloud->identityAnswer) {
            case FakeCloud::IdentityAnswer::Yields: {
                // The region in front of the pool id's colon becomes the prefix of the identity
                // id: pool "eu-west-1:abc" gives "eu-west-1:" and the new guid. A pool id without
                // a colon uses the region given to the credentials.
                const auto colon = poolId_.find(':');
                const std::string region = colon == std::string::npos ? region_ : poolId_.substr(0, colon);
                // The counter is shared by all pools and Clear does not reset it, so an identity
                // fetched after a Clear differs from the one before.
                cloud->identityCache[poolId_] = region + ":" + NewGuid(++cloud->madeIds_);
                break;
            }
            case FakeCloud::IdentityAnswer::CachesNothing:
                break;
            case FakeCloud::IdentityAnswer::Fails:
                error = "NotAuthorizedException: the pool refuses";
                break;
        }
        Later([done, error] { done(error); });
    }
    void Clear() override {
        if (auto cloud = cloud_.lock()) {
            cloud->identityCache.erase(poolId_);
            ++cloud->clears;
        }
    }

private:
    std::weak_ptr<FakeCloud> cloud_;
    std::string poolId_;
    std::string region_;
};

namespace {

// Answers are fixed when the call is made: a write that follows a Scan in the same frame does not
// show in that Scan's answer, though its completion has yet to run.
class FakeDatabase final : public DatabaseClient {
public:
    FakeDatabase(std::weak_ptr<FakeCloud> cloud, std::string region)
        : cloud_(std::move(cloud)), region_(std::move(region)) {}

    const std::string& region() const override { return region_; }

    void Scan(ScanRequest request, ReadDone done) override {
        auto cloud = cloud_.lock();
        if (!cloud) return;
        cloud->scans.push_back(request);
        ReadAnswer answer = cloud->Read(request.table, request.filterExpression, request.expressionValues,
                                        request.exclusiveStartKey, std::nullopt);
        Later([done, answer] { done(answer); });
    }
    // The key condition is tested against each row just like a scan's filter. Index, projection
    // and direction are recorded but do not shape the answer, so rows come whole and in insertion
    // order.
    void Query(QueryRequest request, ReadDone done) override {
        auto cloud = cloud_.lock();
        if (!cloud) return;
        cloud->queries.push_back(request);
        ReadAnswer answer = cloud->Read(request.table, request.keyConditionExpression,
                                        request.expressionValues, request.exclusiveStartKey, request.limit);
        Later([done, answer] { done(answer); });
    }
    void UpdateItem(UpdateItemRequest request, WriteDone done) override {
        Write([&](FakeCloud& cloud) { return cloud.Update(request); }, std::move(done));
    }
    void PutItem(PutItemRequest request, WriteDone done) override {
        Write([&](FakeCloud& cloud) { return cloud.Put(request); }, std::move(done));
    }
    void DeleteItem(DeleteItemRequest request, WriteDone done) override {
        Write([&](FakeCloud& cloud) { return cloud.Delete(request); }, std::move(done));
    }

private:
    // Runs the work before returning, which is why the callers may capture their request by
    // reference. The failure switch is tested first, so a failing write leaves the rows as they
    // were.
    template <class Work>
    void Write(Work work, WriteDone done) {
        auto cloud = cloud_.lock();
        if (!cloud) return;
        const WriteAnswer answer =
            cloud->failWrites ? WriteAnswer{"InternalServerError: writes fail"} : work(*cloud);
        Later([done, answer] { done(answer); });
    }

    std::weak_ptr<FakeCloud> cloud_;
    std::string region_;
};

class FakeStorage final : public StorageClient {
public:
    FakeStorage(std::weak_ptr<FakeCloud> cloud, std::string region)
        : cloud_(std::move(cloud)), region_(std::move(region)) {}

    const std::string& region() const override { return region_; }

    void GetObject(std::string bucket, std::string key, ObjectDone done) override {
        auto cloud = cloud_.lock();
        if (!cloud) return;
        // For bucket "levels/Levels/Classic" and key "a.bin" this looks in bucket "levels" for
        // "Levels/Classic/a.bin".
        auto [name, folders] = SplitBucketPath(bucket);
        const std::string full = folders + key;
        cloud->storageLog.push_back(region_ + " GET " + name + " " + full);
        ObjectAnswer answer;
        const auto b = cloud->objects.find(name);
        // The request is already in the log here, so failed ones can be counted as well. The
        // switch wins over a missing key.
        if (cloud->failStorage) {
            answer.error = "InternalError: storage fails";
        } else if (b == cloud->objects.end() || !b->second.count(full)) {
            answer.error = "NoSuchKey: " + full;
        } else {
            answer.content = b->second.at(full);
        }
        Later([done, answer] { done(answer); });
    }
    void ListObjects(std::string bucket, std::string prefix, ListDone done) override {
        auto cloud = cloud_.lock();
        if (!cloud) return;
        cloud->storageLog.push_back(region_ + " LIST " + bucket + " " + prefix);
        ListAnswer answer;
        if (cloud->failStorage) {
            answer.error = "InternalError: storage fails";
        } else if (const auto b = cloud->objects.find(bucket); b != cloud->objects.end()) {
            // Keys come out in ascending order because the objects are in a sorted map. An empty
            // prefix lists everything, and a known bucket without a match answers an empty list
            // and no error.
            for (const auto& [key, content] : b->second)
                if (key.rfind(prefix, 0) == 0) answer.keys.push_back(key);
        } else {
            answer.error = "NoSuchBucket: " + bucket;
        }
        Later([done, answer] { done(answer); });
    }
    // A put makes the bucket if it does not exist yet and replaces content already stored under
    // the key, so tests need not set up buckets before writing.
    void PutObject(std::string bucket, std::string key, Bytes content, PutDone done) override {
        auto cloud = cloud_.lock();
        if (!cloud) return;
        auto [name, folders] = SplitBucketPath(bucket);
        cloud->storageLog.push_back(region_ + " PUT " + name + " " + folders + key);
        WriteAnswer answer;
        if (cloud->failStorage)
            answer.error = "InternalError: storage fails";
        else
            cloud->objects[name][folders + key] = std::move(content);
        Later([done, answer] { done(answer); });
    }

private:
    std::weak_ptr<FakeCloud> cloud_;
    std::string region_;
};

}  // namespace

// Naming an existing table again changes its key attribute and keeps its rows.
void FakeCloud::AddTable(std::string table, std::string keyAttribute) {
    tables_[std::move(table)].keyAttribute = std::move(keyAttribute);
}

// Adds the row as given, without looking for another one with the same key. A table not yet named
// by AddTable is created with an empty key attribute; Row, Put and the paging in Read depend on
// that attribute.
void FakeCloud::AddRow(const std::string& table, DbItem row) {
    tables_[table].rows.push_back(std::move(row));
}

// An unknown table answers a shared empty list, so the returned reference is valid in either case.
const std::vector<DbItem>& FakeCloud::Rows(const std::string& table) const {
    static const std::vector<DbItem> none;
    const auto it = tables_.find(table);
    return it == tables_.end() ? none : it->second.rows;
}

// Compares the key's text alone, so "7" finds both a text and a number key. The pointer leads into
// the table's row list: do not keep it across a write, which may move or remove rows.
const DbItem* FakeCloud::Row(const std::string& table, const std::string& keyText) const {
    const auto it = tables_.find(table);
    if (it == tables_.end()) return nullptr;
    for (const DbItem& row : it->second.rows) {
        const auto key = row.find(it->second.keyAttribute);
        if (key != row.end() && key->second.text == keyText) return &row;
    }
    return nullptr;
}

// Filters first and pages afterwards, so pageSize and limit count matching rows only. With five
// matches and a pageSize of 2, the pages hold two, two and one rows; the first two carry the key
// of their last row, and the third carries none.
ReadAnswer FakeCloud::Read(const std::string& table, const std::optional<std::string>& condition,
                           const DbItem& values, const DbItem& startKey, std::optional<int> limit) {
    // Counted before the failure test, so failReadNumber 1 means the very first read. Failed reads
    // count too, and a repeat of the failed read has the next number and goes through.
    ++reads;
    if (failReadNumber && *failReadNumber == reads)
        return {"ProvisionedThroughputExceededException: slow down", {}, {}};
    const auto it = tables_.find(table);
    if (it == tables_.end()) return {"ResourceNotFoundException: no table " + table, {}, {}};
    const Table& t = it->second;
    std::vector<const DbItem*> matching;
    for (const DbItem& row : t.rows)
        if (!condition || FakeConditionHolds(*condition, values, row)) matching.push_back(&row);
    std::size_t first = 0;
    // The start key names the last row already delivered, so reading resumes one place behind it.
    if (!startKey.empty()) {
        for (std::size_t i = 0; i < matching.size(); ++i) {
            const auto key = matching[i]->find(t.keyAttribute);
            const auto start = startKey.find(t.keyAttribute);
            if (key != matching[i]->end() && start != startKey.end() && key->second == start->second)
                first = i + 1;
        }
    }
    std::size_t size = matching.size() - std::min(first, matching.size());
    if (pageSize > 0) size = std::min(size, std::size_t(pageSize));
    if (limit && *limit >= 0) size = std::min(size, std::size_t(*limit));
    ReadAnswer answer;
    for (std::size_t i = first; i < first + size; ++i) answer.items.push_back(*matching[i]);
    // A key is given only while matches remain, since readers go on until it is empty. With a
    // limit of 0 the page has no last row to take a key from.
    if (first + size < matching.size() && !answer.items.empty()) {
        const auto key = answer.items.back().find(t.keyAttribute);
        if (key != answer.items.back().end()) answer.lastEvaluatedKey[t.keyAttribute] = key->second;
    }
    return answer;
}

// Merges attributes into the row that has all of the request's key attributes, or makes that row
// if there is none. Unlike Put, it leaves attributes the expression does not mention alone.
WriteAnswer FakeCloud::Update(const UpdateItemRequest& request) {
    updates.push_back(request);
    const auto it = tables_.find(request.table);
    if (it == tables_.end()) return {"ResourceNotFoundException: no table " + request.table};
    Table& t = it->second;
    DbItem* row = nullptr;
    for (DbItem& candidate : t.rows) {
        bool same = true;
        // The count test comes first because operator[] would add the missing attribute to a row
        // that is merely being compared.
        for (const auto& [name, value] : request.key)
            same = same && candidate.count(name) && candidate[name] == value;
        if (same) row = &candidate;
    }
    // A new row begins with the key attributes alone; the clauses below then fill in the rest.
    if (!row) {
        t.rows.push_back(request.key);
        row = &t.rows.back();
    }
    // "SET a = :a,b = :b" or "ADD a :a,b :b"
    const bool add = request.updateExpression.rfind("ADD", 0) == 0;
    // "SET " and "ADD " are both four characters long, so one offset strips either verb.
    const std::string clauses = request.updateExpression.size() > 4 ? request.updateExpression.substr(4) : "";
    if (clauses.empty()) return {};
    // The name ends at a clause's first space and the placeholder begins after its last one, so "a
    // = :a" and "a :a" are read by the same code. Clauses must be joined by a bare comma, since a
    // space after it would leave the name empty.
    for (const std::string& clause : SplitOn(clauses, ",")) {
        const std::string name = clause.substr(0, clause.find(' '));
        const auto value = request.expressionValues.find(clause.substr(clause.rfind(' ') + 1));
        if (value == request.expressionValues.end()) return {"ValidationException: no value for " + name};
        // ADD sums only when the row already has a number there: 3 plus 2 is stored as "5". A
        // missing attribute, or one of another kind, simply takes the given value.
        if (add && row->count(name) && (*row)[name].kind == DbValue::Kind::Number) {
            const double sum = std::strtod((*row)[name].text.c_str(), nullptr) +
                               std::strtod(value->second.text.c_str(), nullptr);
            char text[32];
            std::snprintf(text, sizeof text, "%g", sum);
            (*row)[name] = DbValue::Number(text);
        } else {
            (*row)[name] = value->second;
        }
    }
    return {};
}

// Replaces the whole row in place, so attributes that the new item lacks are gone afterwards. Keys
// are equal only if their kinds match as well: text "7" and number "7" are two rows.
WriteAnswer FakeCloud::Put(const PutItemRequest& request) {
    puts.push_back(request);
    const auto it = tables_.find(request.table);
    if (it == tables_.end()) return {"ResourceNotFoundException: no table " + request.table};
    Table& t = it->second;
    const auto key = request.item.find(t.keyAttribute);
    if (key == request.item.end()) return {"ValidationException: the item has no key"};
    for (DbItem& row : t.rows) {
        if (row.count(t.keyAttribute) && row[t.keyAttribute] == key->second) {
            row = request.item;
            return {};
        }
    }
    t.rows.push_back(request.item);
    return {};
}

WriteAnswer FakeCloud::Delete(const DeleteItemRequest& request) {
    deletes.push_back(request);
    const auto it = tables_.find(request.table);
    if (it == tables_.end()) return {"ResourceNotFoundException: no table " + request.table};
    auto& rows = it->second.rows;
    // Removes each row that has all of the key's attributes with equal values; an empty key
    // therefore matches every row. Finding nothing to remove is not an error.
    std::erase_if(rows, [&](DbItem& row) {
        for (const auto& [name, value] : request.key)
            if (!row.count(name) || row[name] != value) return false;
        return true;
    });
    return {};
}

// The weak pointer exists only if a shared_ptr owns the cloud, so create it with make_shared.
// Otherwise the clients behave as if the cloud were gone.
std::shared_ptr<IdentityCredentials> FakeCloud::MakeCredentials(std::string poolId, std::string region) {
    return std::make_shared<FakeCredentials>(weak_from_this(), std::move(poolId), std::move(region));
}

// The credentials are not looked at: reads and writes work without an identity. Tables are not
// divided by region either, so clients of different regions see the same rows.
std::shared_ptr<DatabaseClient> FakeCloud::MakeDatabaseClient(std::shared_ptr<IdentityCredentials>,
                                                              std::string region) {
    return std::make_shared<FakeDatabase>(weak_from_this(), std::move(region));
}

// The region is kept for region() and for the storage log, where tests can tell which client sent
// a request.
std::shared_ptr<StorageClient> FakeCloud::MakeStorageClient(std::shared_ptr<IdentityCredentials>,
                                                            std::string region) {
    return std::make_shared<FakeStorage>(weak_from_this(), std::move(region));
}

}  // namespace engine::cloud
