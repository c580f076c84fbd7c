/*
 * Turns the recipes into level files and zip archives, and later reads those files back to compare
 * them with the same recipes. Build and Verify ask for the same folder and pack plans, so a change
 * to a plan shows up on both sides. Writing goes from recipe to text by way of MakeLevel with the
 * seed and a "folder/name" key; checking goes the other way and finds the recipe from folder and
 * name through RecipeFor. The helpers share one Report, adding counts, grades and problem lines to
 * it. A failed level or archive becomes a problem line and the run goes on.
 */
#include "tools/levelpack/PackBuilder.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/codec/ZipArchive.h"
#include "engine/codec/ZipWriter.h"
#include "tools/levelpack/LevelCheck.h"
#include "tools/levelpack/LevelMaker.h"
#include "tools/levelpack/LevelRules.h"

namespace levelpack {

namespace fs = std::filesystem;

namespace {

// Archives carry this date on every entry, so a seed gives the same bytes on every build.
constexpr std::time_t kArchiveTime = 1577836800;  // 2020-01-01
// Build writes the table under this name and Verify reads it back under the same one, directly in
// the packs root and not under "Levels/".
constexpr const char* kSlotTableName = "MultiplayerZipSlotList.csv";

// An empty list lets all folders through. Otherwise the name must match exactly, so
// {"Levels-Enemy"} also leaves out the default level, whose folder is "".
bool Wanted(const std::vector<std::string>& only, const std::string& folder) {
    return only.empty() || std::find(only.begin(), only.end(), folder) != only.end();
}

// "Levels" and "Level-1" give "Levels/Level-1"; the default level gets its bare name, without a
// leading slash. The result is both the key handed to MakeLevel and the label in reports, so
// changing its form changes what the maker is given.
std::string KeyOf(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

// Binary mode keeps line ends as they are in the text on every platform, which the same-bytes
// promise for a seed depends on. A path that cannot be opened leaves the stream failed and gives
// false.
bool WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// A file that cannot be opened gives an empty string and no error. Verify counts on that for the
// slot table, where a missing file simply differs from the expected text.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A text that GradeLevel gives nothing for adds no line, so there can be fewer grade lines than
// levels. The summary in main.cpp searches these lines for the words "player " and "opponent ", so
// the wording is shared between the two.
void AddGrades(const std::string& label, std::string_view text, Report& report) {
    if (const auto grades = GradeLevel(text)) report.grades.push_back(label + ": " + GradesText(*grades));
}

// The default level has no folder of its own and goes straight into the output root. That root is
// not emptied first, since doing so would delete the folders written before it.
void WriteFolder(const BuildOptions& options, const FolderPlan& plan, Report& report) {
    const fs::path dir = plan.folder.empty() ? options.out : options.out / plan.folder;
    std::error_code error;
    // A folder is made whole each time: a file left from another seed or rule is never shipped.
    if (!plan.folder.empty()) fs::remove_all(dir, error);
    // The error code is not looked at here: if the folder could not be made, the writes below fail
    // and each file gets its own problem line.
    fs::create_directories(dir, error);
    for (const LevelEntry& entry : plan.entries) {
        const std::string key = KeyOf(plan.folder, entry.name);
        auto text = MakeLevel(entry.recipe, options.seed, key);
        if (!text) {
            report.problems.push_back(text.error());
            continue;
        }
        if (!WriteText(dir / (entry.name + ".xml"), *text)) {
            report.problems.push_back(key + ": cannot write " + (dir / (entry.name + ".xml")).string());
            continue;
        }
        // Reached only after the file was written, so the count leaves out levels that could not
        // be made or stored.
        ++report.levels;
        AddGrades(key, *text, report);
    }
}

// A level that fails is left out while the rest of the archive is still written. Levels are
// counted as they are added, the archive only once it has closed without an error.
void WritePack(const BuildOptions& options, const PackPlan& pack, Report& report) {
    const fs::path archivePath = options.packs / pack.ArchiveKey();
    std::error_code error;
    fs::create_directories(archivePath.parent_path(), error);
    auto zip = engine::ZipWriter::Create(archivePath);
    if (!zip) {
        report.problems.push_back(zip.error());
        return;
    }
    // Set before the first entry goes in, so that the folder entry and the levels after it all get
    // the fixed date.
    zip->SetEntryTime(kArchiveTime);
    const std::string inside = std::to_string(pack.number) + "/";
    if (auto added = zip->AddFolder(inside); !added) report.problems.push_back(added.error());
    for (const LevelEntry& entry : pack.entries) {
        // The key names the packaged folder, not the archive: a level of "Levels/Enemy/2.zip" is
        // made under "Levels-Enemy/...". VerifyPack passes the same folder to RecipeFor, so both
        // must change together.
        auto text = MakeLevel(entry.recipe, options.seed, KeyOf(pack.levelFolder, entry.name));
        if (!text) {
            report.problems.push_back(text.error());
            continue;
        }
        if (auto added = zip->Add(inside + entry.name + ".xml", std::string_view(*text)); !added) {
            report.problems.push_back(added.error());
            continue;
        }
        ++report.levels;
        AddGrades(pack.ArchiveKey() + ":" + inside + entry.name, *text, report);
    }
    if (auto closed = zip->Close(); !closed) {
        report.problems.push_back(pack.ArchiveKey() + ": " + closed.error());
        return;
    }
    ++report.archives;
}

// The rules come from folder and name alone; the text has no say in which recipe it is held to. A
// file with an unknown name is reported but not counted, while a level that breaks rules is
// counted and may add several problem lines.
void CheckFile(const std::string& label, const std::string& text, const std::string& folder,
               const std::string& name, Report& report) {
    const auto recipe = RecipeFor(folder, name);
    if (!recipe) {
        report.problems.push_back(label + ": no folder of ours holds a level of this name");
        return;
    }
    ++report.levels;
    AddGrades(label, text, report);
    for (const std::string& problem : CheckLevel(text, *recipe))
        report.problems.push_back(label + ": " + problem);
}

// Checks what is there first, then what the plan expects but was not seen. A null plan skips the
// second half. If the directory cannot be opened the loop does not run, and every planned file is
// reported missing.
void VerifyFolder(const fs::path& dir, const std::string& folder, const FolderPlan* plan, Report& report) {
    std::set<std::string> seen;
    std::error_code error;
    for (const auto& item : fs::directory_iterator(dir, error)) {
        // Subfolders and other file types are passed over without a report, which lets the root
        // hold the level folders beside its own level file.
        if (!item.is_regular_file() || item.path().extension() != ".xml") continue;
        const std::string name = item.path().stem().string();
        // Noted before the check, so a file that breaks a rule is not called missing as well.
        seen.insert(name);
        CheckFile(KeyOf(folder, name) + ".xml", ReadText(item.path()), folder, name, report);
    }
    if (plan == nullptr) return;
    for (const LevelEntry& entry : plan->entries) {
        if (!seen.contains(entry.name))
            report.problems.push_back(KeyOf(folder, entry.name) + ".xml: missing");
    }
}

void VerifyPack(const fs::path& packs, const PackPlan& pack, Report& report) {
    const std::string key = pack.ArchiveKey();
    auto zip = engine::ZipArchive::Open(packs / key);
    if (!zip) {
        report.problems.push_back(key + ": " + zip.error());
        return;
    }
    ++report.archives;
    const std::string inside = std::to_string(pack.number) + "/";
    std::set<std::string> seen;
    // Goes by index because Read takes the entry's position.
    for (std::size_t i = 0; i < zip->Entries().size(); ++i) {
        const engine::ZipEntry& entry = zip->Entries()[i];
        if (entry.isFolder) continue;
        const std::string label = key + ":" + entry.name;
        const fs::path inner(entry.name);
        // The installer moves only the files directly inside the folder named after the pack.
        if (entry.name.rfind(inside, 0) != 0 || entry.name.find('/', inside.size()) != std::string::npos ||
            inner.extension() != ".xml") {
            // For pack 2, "2/Level-1.xml" passes, while "Level-1.xml" and "2/more/Level-1.xml" end
            // here. The name is not added to seen, so a planned level in the wrong place is also
            // listed as missing.
            report.problems.push_back(label + ": not a level file the installer moves");
            continue;
        }
        auto bytes = zip->Read(i);
        if (!bytes) {
            report.problems.push_back(label + ": " + bytes.error());
            continue;
        }
        const std::string name = inner.stem().string();
        // Comes after the read, unlike in VerifyFolder: an entry that cannot be read gets its read
        // error and a "missing" line too.
        seen.insert(name);
        CheckFile(label, engine::AsText(*bytes), pack.levelFolder, name, report);
    }
    for (const LevelEntry& entry : pack.entries) {
        if (!seen.contains(entry.name))
            report.problems.push_back(key + ":" + inside + entry.name + ".xml: missing");
    }
}

}  // namespace

// Packaged folders come first, then the packs, then the slot table; without a packs directory the
// last two are skipped.
Report Build(const BuildOptions& options) {
    Report report;
    for (const FolderPlan& plan : PackagedFolders()) {
        if (Wanted(options.only, plan.folder)) WriteFolder(options, plan, report);
    }
    if (options.packs.empty()) return report;
    // Only a full build clears the old archives, so packs left from a run with a higher
    // packsPerMode disappear. With a folder list the other packs must stay, and the chosen ones
    // are written over in place.
    if (options.only.empty()) {
        std::error_code error;
        fs::remove_all(options.packs / "Levels", error);
    }
    for (const PackPlan& pack : DownloadPacks(options.packsPerMode)) {
        if (Wanted(options.only, pack.levelFolder)) WritePack(options, pack, report);
    }
    // The table follows the "Levels-Multiplayer" choice, and the packs directory is created here
    // because a run limited to that folder may not have written an archive before.
    if (Wanted(options.only, "Levels-Multiplayer")) {
        std::error_code error;
        fs::create_directories(options.packs, error);
        if (!WriteText(options.packs / kSlotTableName, MultiplayerSlotTable()))
            report.problems.push_back(std::string("cannot write ") + kSlotTableName);
    }
    return report;
}

// packsPerMode should be the number the packs were built with: a higher one reports archives that
// were never made, a lower one leaves the extra archives unopened.
Report Verify(const fs::path& dir, const fs::path& packs, int packsPerMode) {
    Report report;
    const std::vector<FolderPlan> folders = PackagedFolders();
    // "out/Levels/" ends in a separator and so has an empty file name; the parent path then
    // supplies "Levels".
    const std::string own =
        dir.filename().empty() ? dir.parent_path().filename().string() : dir.filename().string();
    // The pointer leads into folders, which stays unchanged until Verify returns.
    const auto planOf = [&folders](const std::string& folder) -> const FolderPlan* {
        for (const FolderPlan& plan : folders) {
            if (plan.folder == folder) return &plan;
        }
        return nullptr;
    };
    // The name decides the mode: a directory called like a planned folder is checked as that
    // folder alone, others count as the packaged root. The test for an empty name keeps a path
    // such as "/" from matching the default level's plan.
    if (const FolderPlan* single = planOf(own); single != nullptr && !own.empty()) {
        VerifyFolder(dir, own, single, report);
    } else {
        // A sorted set, so the reports come in the same order whatever order the file system lists
        // the directories in.
        std::set<std::string> present;
        std::error_code error;
        for (const auto& item : fs::directory_iterator(dir, error)) {
            if (item.is_directory()) present.insert(item.path().filename().string());
        }
        if (error) report.problems.push_back(dir.string() + ": " + error.message());
        // Directories whose names do not begin with "Levels" are ignored, so other content may lie
        // in the root.
        for (const std::string& folder : present) {
            if (folder.rfind("Levels", 0) == 0 && planOf(folder) == nullptr)
                report.problems.push_back(folder + "/: not a folder the game reads levels from");
        }
        VerifyFolder(dir, "", planOf(""), report);
        for (const FolderPlan& plan : folders) {
            if (plan.folder.empty()) continue;
            if (!present.contains(plan.folder)) {
                report.problems.push_back(plan.folder + "/: missing");
                continue;
            }
            VerifyFolder(dir / plan.folder, plan.folder, &plan, report);
        }
    }
    if (!packs.empty()) {
        for (const PackPlan& pack : DownloadPacks(packsPerMode)) VerifyPack(packs, pack, report);
        // A table that is absent and one that differs give the same message, since ReadText does
        // not tell them apart.
        if (ReadText(packs / kSlotTableName) != MultiplayerSlotTable())
            report.problems.push_back(std::string(kSlotTableName) + ": missing or not the slot table");
    }
    return report;
}

}  // namespace levelpack
