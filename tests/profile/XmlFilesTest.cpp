/*
 * Checks how XML files are read and written in a real data directory: plain or enciphered text may
 * come in, enciphered text goes out. XMLParser is tested on whole documents and folders, and
 * XmlToClass on a small record that supplies the WriteXml and ReadXml it calls. The helpers of the
 * fixture go past both classes and touch the raw bytes, which lets a test prepare any content and
 * see whether a file was enciphered, changed or left alone.
 */
#include <gtest/gtest.h>

#include "engine/storage/Files.h"
#include "profile/DataEncryptor.h"
#include "profile/XMLParser.h"
#include "profile/XmlToClass.h"
#include "tests/profile/ProfileFixture.h"

namespace game {
namespace {

using Location = XMLParser::FileLocation;

// A record of two fields, enough to see what XmlToClass does with a file.
struct Note {
    std::string text;
    int count = 0;

    void WriteXml(engine::XmlDocument& document) const {
        engine::XmlNode root = document.AppendRoot("Note");
        root.AppendChild("Text").SetText(text);
        root.AppendChild("Count").SetText(std::to_string(count));
    }
    static engine::Result<Note> ReadXml(const engine::XmlDocument& document) {
        // A wrong root comes back as a failed Result. The tests of failed reads depend on this,
        // since their text is otherwise well-formed XML.
        if (document.Root().Name() != "Note") return engine::Fail("not a note");
        return Note{document.Root().Child("Text").Text(), std::stoi(document.Root().Child("Count").Text())};
    }
};

class XmlFilesTest : public testing::ProfileFixture {
protected:
    void WriteFile(const std::string& name, const std::string& text) {
        ASSERT_TRUE(engine::Files::WriteAtomic(dataDir() / name, text));
    }
    std::string ReadFile(const std::string& name) {
        return engine::Files::ReadText(dataDir() / name).value_or("<missing>");
    }
};

TEST_F(XmlFilesTest, ParseXmlGivesNoneForMissingOrNonXmlFiles) {
    EXPECT_FALSE(XMLParser::ParseXML("Missing.xml", Location::PersistantResource, true, "None"));
    WriteFile("Broken.xml", "this is not <xml");
    // Tried with and without deciphering, as neither way may turn broken text into a document.
    EXPECT_FALSE(XMLParser::ParseXML("Broken.xml", Location::PersistantResource, false, "None"));
    EXPECT_FALSE(XMLParser::ParseXML("Broken.xml", Location::PersistantResource, true, "None"));
    EXPECT_FALSE(XMLParser::ParseXML("../outside.xml", Location::PersistantResource, false, "None"));
    // Resources are said to exist without looking; the parse tells.
    EXPECT_TRUE(XMLParser::FileExists("No/Such/Resource", Location::ApplicationResource));
    EXPECT_FALSE(XMLParser::ParseXML("No/Such/Resource", Location::ApplicationResource, false, "None"));
}

// Asking for an encrypted read does not require cipher text: a plain file is taken as it is, which
// keeps older files readable.
TEST_F(XmlFilesTest, EncryptedReadTakesPlainAndCipherText) {
    WriteFile("Plain.xml", "<Achievements><Item>3</Item></Achievements>");
    auto plain = XMLParser::ParseXML("Plain.xml", Location::PersistantResource, true, "None");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Root().Child("Item").Text(), "3");

    engine::XmlDocument document;
    document.AppendRoot("Achievements").AppendChild("Item").SetText("Über");
    ASSERT_TRUE(XMLParser::SaveXML(document, "Saved.xml", true));
    EXPECT_EQ(ReadFile("Saved.xml").find('<'), std::string::npos);
    auto back = XMLParser::ParseXML("Saved.xml", Location::PersistantResource, true, "None");
    ASSERT_TRUE(back);
    // The whole text is compared, not one field, so any loss in enciphering or in the non-ASCII
    // letters would show.
    EXPECT_EQ(back->ToString(), document.ToString());
}

TEST_F(XmlFilesTest, CipherNamedFoldersAreFoundFromTheirPlainName) {
    engine::XmlDocument document;
    document.AppendRoot("Level").AppendChild("Timer").SetText("45");
    ASSERT_TRUE(XMLParser::SaveXMLToPath(document, "Level-3.xml", "Downloads", true));
    // The folder on disk bears the enciphered name while the file inside keeps its plain one. The
    // XMLParser calls around this take "Downloads" and do the translation themselves.
    const std::string folder = *DataEncryptor::GetEncryptedString("Downloads");
    EXPECT_TRUE(engine::Files::IsFile(dataDir() / folder / "Level-3.xml"));
    EXPECT_TRUE(XMLParser::DirectoryExists("Downloads"));
    EXPECT_TRUE(XMLParser::FileExistsInDirectory("Level-3.xml", "Downloads", true));
    auto read = XMLParser::ParseXML("Level-3.xml", Location::PersistantResource, true, "Downloads");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Root().Child("Timer").Text(), "45");
    ASSERT_TRUE(XMLParser::DeleteDirectory("Downloads"));
    EXPECT_FALSE(XMLParser::DirectoryExists("Downloads"));
    // The name of an empty folder name is one padding block, not an empty name.
    EXPECT_EQ(DataEncryptor::GetEncryptedString("")->size(), 24u);
}

TEST_F(XmlFilesTest, ClassToXmlWritesOnlyCipherTextAndTheSameBytesTwice) {
    const Note note{"Grüße", 7};
    ASSERT_TRUE(XmlToClass::ClassToXml(note, "Note", dataDir()));
    const std::string first = ReadFile("Note.xml");
    ASSERT_TRUE(XmlToClass::ClassToXml(note, "Note", dataDir()));
    // The same record has to give the same bytes, so the raw files are compared without
    // deciphering them.
    EXPECT_EQ(ReadFile("Note.xml"), first);
    EXPECT_EQ(first.find('<'), std::string::npos);
    auto back = XmlToClass::xmlToClass<Note>("Note", dataDir());
    // Two questions in one: ok() tells whether the read worked, and has_value() whether the file
    // held a record. An empty file passes the first and not the second.
    ASSERT_TRUE(back.ok() && back->has_value());
    EXPECT_EQ((*back)->text, "Grüße");
    EXPECT_EQ((*back)->count, 7);
}

TEST_F(XmlFilesTest, ReadingAPlainFileEnciphersItAndAnEmptyOneStaysEmpty) {
    WriteFile("Note.xml", "<Note><Text>a</Text><Count>2</Count></Note>");
    auto read = XmlToClass::xmlToClass<Note>("Note", dataDir());
    ASSERT_TRUE(read.ok() && read->has_value());
    EXPECT_EQ((*read)->count, 2);
    // The file is enciphered from its original text, character for character, and not from the
    // record written out anew.
    EXPECT_EQ(*DataEncryptor::Decrypt(ReadFile("Note.xml")), "<Note><Text>a</Text><Count>2</Count></Note>");

    WriteFile("Empty.xml", "");
    auto empty = XmlToClass::xmlToClass<Note>("Empty", dataDir());
    ASSERT_TRUE(empty.ok());
    EXPECT_FALSE(empty->has_value());
    // An empty file is not replaced by the cipher text of an empty string, so it can still be
    // recognised as empty.
    EXPECT_EQ(ReadFile("Empty.xml"), "");
}

TEST_F(XmlFilesTest, AFailedReadLeavesTheFileAsItWas) {
    // This text deciphers and parses, and fails only when the record is read. That is the latest
    // point of failure, with the plain text already in memory.
    const std::string wrongRecord = *DataEncryptor::Encrypt("<Other/>");
    WriteFile("Note.xml", wrongRecord);
    EXPECT_FALSE(XmlToClass::xmlToClass<Note>("Note", dataDir()).ok());
    EXPECT_EQ(ReadFile("Note.xml"), wrongRecord);  // never written back deciphered
    // A missing file is a failure, unlike an empty one, which is a success without a record.
    EXPECT_FALSE(XmlToClass::xmlToClass<Note>("Missing", dataDir()).ok());
    EXPECT_FALSE(XmlToClass::stringToClass<Note>("<Other/>"));
    // An empty Text element is a valid empty string, so it does not make the record fail.
    EXPECT_TRUE(XmlToClass::stringToClass<Note>("<Note><Text/><Count>1</Count></Note>"));
}

}  // namespace
}  // namespace game
