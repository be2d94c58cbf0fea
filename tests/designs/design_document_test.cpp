// SPDX-License-Identifier: GPL-3.0-or-later
// A window's design as a document, without a window: held only once opened or saved, and
// modified only then; Save writes its own row and reads back as the design shown; a fault or
// a missing column saves nothing and says why; the coil diameter typed is the one saved; the
// file changed on disk is noticed; Save As holds the new file; the writer's faults are told.
#include "designs/design_document.h"

#include "../support/full_disk.h"
#include "checkers/compression/columns.h"
#include "checkers/tension/columns.h"
#include "checkers/torsion/columns.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace springcheck::designs {
namespace {

const CheckerDescription* const kCheckers[] = {&compression::Description(),
                                               &tension::Description(),
                                               &torsion::Description()};

// A folder of the test's own, gone at its end.
class Folder {
public:
    Folder() {
        std::string name = (std::filesystem::temp_directory_path() / "design-document-XXXXXX");
        if (mkdtemp(name.data()) != nullptr) path_ = name;
    }
    ~Folder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    bool valid() const { return !path_.empty(); }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

void Write(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t Index(const CheckerColumns& columns, std::string_view name) {
    return static_cast<std::size_t>(columns.find(name) - columns.inputs().data());
}

constexpr std::string_view kTwoDesigns =
    "PartNo,Units,Material,WirDia,OutDia,MenDia,InsDia,ActCls,FreLng\r\n"
    "P-1,Imperial,Music Wire,0.062,,0.55,,9,2.25\r\n"
    "\"P-2\",Metric,Carbon Steel,1.8,,14.5,,7,55\r\n";

// The document of `bytes`, written to `path` and opened at row `row`, as a window holds it.
DesignDocument Held(const std::string& path, std::string_view bytes, std::size_t row = 0) {
    Write(path, bytes);
    std::string message;
    std::optional<DesignCatalogue> file =
        DesignCatalogue::Open(path, kCheckers, compression::Description(), message);
    EXPECT_TRUE(file) << message;
    DesignDocument document;
    if (file) document.hold(path, std::move(*file), row);
    return document;
}

// The design the document's row gives, as the window shows it once `typed` is typed over it.
DesignValues ShownWith(const DesignDocument& document,
                       const std::vector<std::pair<std::string_view, std::string>>& typed) {
    const CheckerColumns& columns = document.file().columns(document.row());
    DesignValues values = document.file().values(document.row());
    for (const auto& [name, text] : typed) values[Index(columns, name)] = text;
    return Replayed(columns, values);
}

TEST(DesignDocument, IsHeldOnlyOnceOpenedOrSavedAndModifiedOnlyThen) {
    Folder folder;
    ASSERT_TRUE(folder.valid());
    DesignDocument fresh;
    EXPECT_FALSE(fresh.held());
    fresh.edited("OutDia");
    EXPECT_FALSE(fresh.modified()); // a design without a file has nothing to lose
    EXPECT_EQ(fresh.shownLine(), 0u);

    DesignDocument two = Held(folder.file("two.csv"), kTwoDesigns, 1);
    ASSERT_TRUE(two.held());
    EXPECT_EQ(two.path(), folder.file("two.csv"));
    EXPECT_EQ(two.row().line, 3u);
    EXPECT_EQ(two.shownLine(), 3u); // the title names the line of a file of several designs
    EXPECT_FALSE(two.modified());
    two.edited();
    EXPECT_TRUE(two.modified());

    const DesignDocument one =
        Held(folder.file("one.csv"), "Units,WirDia\r\nImperial,0.062\r\n");
    EXPECT_EQ(one.shownLine(), 0u); // and not of a file of one
}

TEST(DesignDocument, SaveWritesItsOwnRowAndReadsBackAsShown) {
    Folder folder;
    ASSERT_TRUE(folder.valid());
    const std::string path = folder.file("two.csv");
    DesignDocument document = Held(path, kTwoDesigns, 1);
    document.edited();
    const DesignValues shown = ShownWith(document, {{"ActCls", "8"}});
    SaveDraft draft = document.draftSave(shown, kCheckers);
    ASSERT_EQ(draft.fault, "");
    // The header and the other row stay byte for byte, and the row's own column too.
    const std::string head(kTwoDesigns.substr(0, kTwoDesigns.find("\"P-2\"")));
    EXPECT_TRUE(draft.bytes.starts_with(head + "\"P-2\",Metric,Carbon Steel,")) << draft.bytes;
    EXPECT_NE(draft.bytes.find(",8.0,"), std::string::npos) << draft.bytes;
    EXPECT_FALSE(document.changedOnDisk()); // nothing written yet

    Write(path, draft.bytes);
    document.saved(draft.bytes, kCheckers);
    EXPECT_FALSE(document.modified());
    EXPECT_EQ(document.file().bytes(), draft.bytes);
    EXPECT_FALSE(document.changedOnDisk()); // its own save is no change on disk
    EXPECT_EQ(Replayed(document.file().columns(document.row()),
                       document.file().values(document.row())),
              shown);

    // Bytes that no longer hold the file's rows are not taken as its text: the next save
    // finds the file changed and asks.
    const std::string grown = draft.bytes + "P-3,Imperial,Brass,0.05,,0.5,,6,1.5\r\n";
    Write(path, grown);
    document.saved(grown, kCheckers);
    EXPECT_EQ(document.file().bytes(), draft.bytes);
    EXPECT_TRUE(document.changedOnDisk());
}

TEST(DesignDocument, AFaultOrAMissingColumnSavesNothingAndSaysWhy) {
    Folder folder;
    ASSERT_TRUE(folder.valid());
    const std::string path = folder.file("short.csv");
    // No free length column: a free length the user typed cannot be kept in the row.
    DesignDocument document =
        Held(path, "Units,Material,WirDia,MenDia,LodTl1\r\nImperial,Music Wire,0.062,0.55,\r\n");
    struct Case {
        const char* what;
        std::vector<std::pair<std::string_view, std::string>> typed;
        std::string fault;
    };
    const Case cases[] = {
        {"a box that does not read", {{"LodTl1", "abc"}},
         "The design was not saved: LodTl1 \"abc\" is not a number"},
        {"a column the file lacks", {{"FreLng", "2.25"}},
         "The design was not saved: " + path +
             " has no column FreLng, so its row cannot hold the design. Save Design As... "
             "saves it to a file of its own."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DesignValues shown = ShownWith(document, c.typed);
        const SaveDraft draft = document.draftSave(shown, kCheckers);
        EXPECT_EQ(draft.fault, c.fault);
        EXPECT_EQ(draft.bytes, "");
        // A file of its own has every column; a box that does not read stays a fault.
        const SaveDraft own = document.draftSaveAs(compression::Description(), shown);
        EXPECT_EQ(own.fault.empty(), c.typed[0].first == "FreLng") << own.fault;
    }
}

// The coil diameters a saved file gives for its row `row`: OutDia, MenDia, InsDia.
std::vector<std::string> SavedDiameters(const std::string& bytes, std::size_t row = 0) {
    std::string message;
    const auto file =
        DesignCatalogue::Parse("saved.csv", bytes, kCheckers, compression::Description(), message);
    EXPECT_TRUE(file) << message;
    if (!file) return {};
    const CheckerColumns& columns = file->columns(file->rows()[row]);
    const DesignValues values = file->values(file->rows()[row]);
    std::vector<std::string> diameters;
    for (std::string_view name : {"OutDia", "MenDia", "InsDia"})
        diameters.push_back(values[Index(columns, name)]);
    return diameters;
}

TEST(DesignDocument, TheCoilDiameterTypedIsTheOneSaved) {
    Folder folder;
    ASSERT_TRUE(folder.valid());
    using Diameters = std::vector<std::string>;
    // The row gives the mean diameter; the window shows all three.
    DesignDocument document = Held(folder.file("two.csv"), kTwoDesigns);
    const DesignValues shown = ShownWith(document, {});
    EXPECT_EQ(SavedDiameters(document.draftSave(shown, kCheckers).bytes),
              (Diameters{"", "0.550", ""}));
    EXPECT_EQ(SavedDiameters(document.draftSaveAs(compression::Description(), shown).bytes),
              (Diameters{"", "0.550", ""}));
    // Typed into the outside diameter's box, that one is saved, in the row and in a copy.
    document.edited("OutDia");
    EXPECT_EQ(SavedDiameters(document.draftSave(shown, kCheckers).bytes),
              (Diameters{"0.612", "", ""}));
    EXPECT_EQ(SavedDiameters(document.draftSaveAs(compression::Description(), shown).bytes),
              (Diameters{"0.612", "", ""}));
    // Another edit keeps it.
    document.edited();
    EXPECT_EQ(SavedDiameters(document.draftSave(shown, kCheckers).bytes),
              (Diameters{"0.612", "", ""}));
}

TEST(DesignDocument, AFileChangedOnDiskIsNoticed) {
    Folder folder;
    ASSERT_TRUE(folder.valid());
    const std::string path = folder.file("two.csv");
    const DesignDocument document = Held(path, kTwoDesigns);
    EXPECT_FALSE(document.changedOnDisk());
    Write(path, kTwoDesigns); // written again, the same bytes
    EXPECT_FALSE(document.changedOnDisk());
    Write(path, std::string(kTwoDesigns) + "P-3,Imperial,Brass,0.05,,0.5,,6,1.5\r\n");
    EXPECT_TRUE(document.changedOnDisk());
    std::filesystem::remove(path);
    EXPECT_TRUE(document.changedOnDisk());
}

TEST(DesignDocument, SaveAsHoldsTheNewFile) {
    Folder folder;
    ASSERT_TRUE(folder.valid());
    const CheckerDescription& torsion = torsion::Description();
    const CheckerColumns columns(torsion);
    DesignValues typed = FreshValues(columns);
    typed[Index(columns, "WirDia")] = "0.08";
    const DesignValues shown = Replayed(columns, typed);
    DesignDocument document;
    SaveDraft draft = document.draftSaveAs(torsion, shown);
    ASSERT_EQ(draft.fault, "");
    EXPECT_EQ(draft.bytes, SingleDesignFile(columns, shown));
    // Bytes that do not read as a file of designs are not held.
    EXPECT_FALSE(document.savedAs(folder.file("none.csv"), "", kCheckers, torsion));
    EXPECT_FALSE(document.held());
    const std::string path = folder.file("torsion.csv");
    ASSERT_TRUE(document.savedAs(path, draft.bytes, kCheckers, torsion));
    EXPECT_TRUE(document.held());
    EXPECT_EQ(document.path(), path);
    EXPECT_EQ(document.row().checker, &torsion);
    EXPECT_EQ(document.file().bytes(), draft.bytes);
    EXPECT_FALSE(document.modified());
    EXPECT_EQ(document.shownLine(), 0u);
}

// The document held at `row` of `bytes` as a window holds it: with the design it shows.
DesignDocument HeldShown(const std::string& path, std::string_view bytes, std::size_t row) {
    Write(path, bytes);
    std::string message;
    std::optional<DesignCatalogue> file =
        DesignCatalogue::Open(path, kCheckers, compression::Description(), message);
    EXPECT_TRUE(file) << message;
    DesignDocument document;
    if (!file) return document;
    const CatalogueRow& at = file->rows()[row];
    DesignValues shown = Replayed(file->columns(at), file->values(at));
    document.hold(path, std::move(*file), row, std::move(shown));
    return document;
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from << " in " << text;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(DesignDocument, SaveFindsItsRecordInTheFileAsItNowIs) {
    Folder folder;
    ASSERT_TRUE(folder.valid());
    const std::string path = folder.file("three.csv");
    constexpr std::string_view kThree =
        "PartNo,Units,Material,WirDia,OutDia,MenDia,InsDia,ActCls,FreLng,Note\r\n"
        "P-1,Imperial,Music Wire,0.062,,0.55,,9,2.25,first\r\n"
        "P-2,Metric,Carbon Steel,1.8,,14.5,,7,55,second\r\n"
        "P-3,Imperial,Brass,0.05,,0.5,,6,1.5,third\r\n";
    const std::string own = "P-2,Metric,Carbon Steel,1.8,,14.5,,7,55,second";
    struct Case {
        const char* what;
        std::string onDisk; // empty: the file is deleted
        SaveQuestion question;
        std::string kept; // a text of the disk's that the save keeps
        std::uint64_t line; // where the design is once saved
    };
    const std::string inserted = "P-0,Imperial,Brass,0.04,,0.4,,5,1.25,new\r\n";
    const Case cases[] = {
        {"unchanged", std::string(kThree), SaveQuestion::None, "third\r\n", 3},
        {"another row edited",
         Replaced(std::string(kThree), "third", "edited elsewhere"), SaveQuestion::None,
         "edited elsewhere", 3},
        {"a row put in above it",
         Replaced(std::string(kThree), "P-1,", inserted + "P-1,"), SaveQuestion::None, inserted,
         4},
        {"its own line edited", Replaced(std::string(kThree), "second", "edited there"),
         SaveQuestion::LineChanged, "edited there", 3},
        {"the file deleted", "", SaveQuestion::FileDeleted, "third\r\n", 3},
        {"no line holds it",
         std::string(kThree.substr(0, kThree.find("P-2,"))), SaveQuestion::FileChanged,
         "third\r\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DesignDocument document = HeldShown(path, kThree, 1);
        ASSERT_TRUE(document.held());
        if (c.onDisk.empty())
            std::filesystem::remove(path);
        else
            Write(path, c.onDisk);
        document.edited();
        const DesignValues shown = ShownWith(document, {{"ActCls", "8"}});
        SaveDraft draft = document.draftSave(shown, kCheckers);
        ASSERT_EQ(draft.fault, "");
        EXPECT_EQ(draft.question, c.question);
        EXPECT_NE(draft.bytes.find(c.kept), std::string::npos) << draft.bytes;
        // The design's row holds what the window shows, whichever file it went into.
        std::string message;
        const auto file = DesignCatalogue::Parse(path, draft.bytes, kCheckers,
                                                 compression::Description(), message);
        ASSERT_TRUE(file) << message;
        const CatalogueRow* row = file->rowAt(c.line);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Replayed(file->columns(*row), file->values(*row)), shown);
        if (c.question == SaveQuestion::None) {
            // Only its ActCls field changed; every other byte is the disk's.
            EXPECT_EQ(draft.bytes,
                      Replaced(c.onDisk, own, Replaced(own, ",7,", "," +
                                                          shown[Index(file->columns(*row),
                                                                      "ActCls")] +
                                                          ",")));
        }

        // Its own save is no outside change: the next save asks nothing, and finds the row.
        Write(path, draft.bytes);
        document.saved(draft.bytes, kCheckers);
        EXPECT_EQ(document.row().line, c.line);
        EXPECT_FALSE(document.changedOnDisk());
        const SaveDraft again = document.draftSave(ShownWith(document, {{"ActCls", "9"}}),
                                                   kCheckers);
        EXPECT_EQ(again.question, SaveQuestion::None);
        EXPECT_EQ(again.fault, "");
    }
}

TEST(DesignDocument, FieldsLeftAsReadKeepTheirBytes) {
    Folder folder;
    ASSERT_TRUE(folder.valid());
    const std::string path = folder.file("quoted.csv");
    // Every field quoted, and values that the window shows rounded.
    const std::string quoted =
        "\"PartNo\",\"Units\",\"Material\",\"WirDia\",\"MenDia\",\"ActCls\",\"FreLng\"\r\n"
        "\"C-7\",\"Imperial\",\"Music Wire\",\"0.0625\",\"0.5625\",\"9\",\"2.25\"\r\n"
        "\"C-8\",\"Metric\",\"Carbon Steel\",\"2.5\",\"20\",\"8\",\"70\"\r\n";
    struct Case {
        const char* what;
        std::size_t row;
        std::string from; // the row's ActCls field as read
    };
    const Case cases[] = {{"imperial", 0, "\"9\""}, {"metric", 1, "\"8\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DesignDocument document = HeldShown(path, quoted, c.row);
        ASSERT_TRUE(document.held());
        document.edited();
        const CheckerColumns& columns = document.file().columns(document.row());
        const DesignValues shown = ShownWith(document, {{"ActCls", "12"}});
        const std::string turns = shown[Index(columns, "ActCls")];
        SaveDraft draft = document.draftSave(shown, kCheckers);
        ASSERT_EQ(draft.fault, "");
        // The changed field is quoted as the file quotes it; the others keep their bytes.
        const std::string row = std::string(document.file().recordBytes(document.row()));
        EXPECT_EQ(draft.bytes, Replaced(quoted, row, Replaced(row, c.from,
                                                              "\"" + turns + "\"")));
        // A field left as read still reads back to the same window.
        std::string message;
        const auto file = DesignCatalogue::Parse(path, draft.bytes, kCheckers,
                                                 compression::Description(), message);
        ASSERT_TRUE(file) << message;
        const CatalogueRow& saved = file->rows()[c.row];
        EXPECT_EQ(Replayed(file->columns(saved), file->values(saved)), shown);
    }
    // Without the design as shown when held, a save writes every field as the window shows
    // it: the rounding is what the kept bytes avoid.
    DesignDocument unremembered = Held(path, quoted, 0);
    unremembered.edited();
    const SaveDraft rounded =
        unremembered.draftSave(ShownWith(unremembered, {{"ActCls", "12"}}), kCheckers);
    EXPECT_EQ(rounded.bytes.find("\"0.0625\""), std::string::npos) << rounded.bytes;
}

TEST(DesignDocument, SaveAsKeepsTheRowsOwnColumns) {
    Folder folder;
    ASSERT_TRUE(folder.valid());
    DesignDocument document = HeldShown(folder.file("two.csv"), kTwoDesigns, 1);
    ASSERT_TRUE(document.held());
    const SaveDraft draft =
        document.draftSaveAs(compression::Description(), ShownWith(document, {}));
    ASSERT_EQ(draft.fault, "");
    std::string message;
    const auto file = DesignCatalogue::Parse("copy.csv", draft.bytes, kCheckers,
                                             compression::Description(), message);
    ASSERT_TRUE(file) << message;
    ASSERT_EQ(file->ownColumns().size(), 1u);
    const std::size_t column = file->ownColumns()[0];
    EXPECT_EQ(file->header()[column], "PartNo");
    EXPECT_EQ(file->field(file->rows()[0], column), "P-2");
}

TEST(WriteDesignFile, WritesTheFileWholeOrSaysWhyNot) {
    Folder folder;
    ASSERT_TRUE(folder.valid());
    const std::string bytes = "Units,WirDia\r\nImperial,0.062\r\n";
    const std::string fifo = folder.file("pipe.csv");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder.file("folder.csv"));
    const std::string kept = folder.file("kept.csv");
    Write(kept, "old");
    struct Case {
        std::string path;
        bool fullDisk;
        std::string message; // empty: written
    };
    const Case cases[] = {
        {folder.file("new.csv"), false, ""},
        {fifo, false, "The design was not saved: " + fifo + " is not a regular file."},
        {folder.file("folder.csv"), false,
         "The design was not saved: " + folder.file("folder.csv") + " is not a regular file."},
        {kept, true,
         "The design was not saved: " + kept + ": No space left on device. The file is as it "
                                                "was."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        files::SafeFile safe;
        springcheck::testing::FullDisk full;
        std::string message;
        const bool written =
            WriteDesignFile(c.path, bytes, c.fullDisk ? static_cast<files::FileWriter&>(full)
                                                      : static_cast<files::FileWriter&>(safe),
                            message);
        EXPECT_EQ(written, c.message.empty());
        EXPECT_EQ(message, c.message);
        if (written) {
            EXPECT_EQ(Read(c.path), bytes);
        }
    }
    EXPECT_EQ(Read(kept), "old");
}

} // namespace
} // namespace springcheck::designs
