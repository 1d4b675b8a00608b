// MonitorInfo.dat: the exact bytes, round trips, damaged and hostile files,
// and saving that never loses what was saved before.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "displayconfig/monitor_config.h"
#include "tests/displayconfig/config_samples.h"
#include "tests/support/test_files.h"

namespace {

using namespace displayconfig_test;
using vantry::CMonitorConfig;
using vantry::ConfigFileState;
using vantry::KeepCopyOfDamagedFile;
using vantry::ParseMonitorConfig;
using vantry::SaveOverLoadedFile;
using vantry::SerializeMonitorConfig;
using vantry::test::ReadBytes;
using vantry::test::TempDir;
using vantry::test::WriteBytes;

// Little-endian: low byte first. Through the unsigned cast, 1 becomes 01 00 00 00 and -1 becomes
// four 0xFF bytes.
std::string Int32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  std::string out;
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((bits >> shift) & 0xFF));
  return out;
}

std::string RecordBytes(const MONITOR_INFO& record) {
  // Returns the record's raw in-memory bytes, which is what the file holds for each record. The
  // size checks below count 600 bytes per record.
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

std::string NameField(const std::string& text, char filler = '\0') {
  // Makes a 100-byte name field: the text, a NUL, then filler to the end. The text must be shorter
  // than 100 bytes so that the NUL lands inside the field.
  std::string field(100, filler);
  field.replace(0, text.size(), text);
  field[text.size()] = '\0';
  return field;
}

// Three configurations of 1, 0 and 2 monitors.
CMonitorConfig ThreeConfigs() {
  CMonitorConfig list;
  // The 'z' filler fills the name field after the NUL, so the round trip can check that those
  // bytes survive.
  list.Add(Config("office", {Record(0, "\\\\.\\DISPLAY1", 5, Mode(1024, 768, 0, 0), 1)}, 'z'));
  // A block with no monitors and an empty name, to check that zero counts are written and read.
  list.Add(Config("", {}));
  list.Add(Config(kNewConfigName,
                  {Record(0, "\\\\.\\DISPLAY1", 5, Mode(1280, 1024, 0, 0), 2),
                   Record(1, "\\\\.\\DISPLAY2", 1, Mode(800, 600, -800, 0), 3)}));
  return list;
}

class MonitorConfigFileTest : public ::testing::Test {
 protected:
  TempDir dir_;
  // Declared after dir_ so that dir_ is constructed first. Members are initialised in declaration
  // order.
  std::string path_ = dir_.File("MonitorInfo.dat");
};

TEST_F(MonitorConfigFileTest, Save_WritesHeaderNameFieldsCountsAndRecordsByteForByte) {
  const MONITOR_INFO first = Record(0, "\\\\.\\DISPLAY1", 5, Mode(1024, 768, 0, 0), 7);
  const MONITOR_INFO second = Record(1, "\\\\.\\DISPLAY2", 1, Mode(800, 600, 1024, 0), 8);
  CMonitorConfig list;
  list.Add(Config("home", {first, second}, '#'));
  list.Add(Config(kNewConfigName, {}));
  ASSERT_TRUE(list.Save(path_.c_str()));

  // Layout: a version of 1 and a configuration count, then per block a 100-byte name, a monitor
  // count and the raw records.
  const std::string expected = Int32(1) + Int32(2) + NameField("home", '#') + Int32(2) + RecordBytes(first) +
                               RecordBytes(second) + NameField(kNewConfigName) + Int32(0);
  // 8 header bytes, a 104-byte name and count plus two 600-byte records, then 104 bytes for the
  // empty block: 1416 in all.
  EXPECT_EQ(ReadBytes(path_).size(), 8u + 104 + 1200 + 104);
  EXPECT_TRUE(ReadBytes(path_) == expected);
  // The bytes the program relies on, at their offsets in the file.
  const std::string bytes = ReadBytes(path_);
  // The first record starts at 8 + 104 = 112, and the device name sits 8 bytes into it.
  EXPECT_EQ(bytes.substr(8 + 104 + 8, 12), "\\\\.\\DISPLAY1");
  EXPECT_EQ(bytes.substr(8 + 104 + 544, 4), Int32(0x00180000));
}

TEST_F(MonitorConfigFileTest, Save_OfAnEmptyList_IsTheEightByteHeader) {
  ASSERT_TRUE(CMonitorConfig().Save(path_.c_str()));
  // Version 1 and a count of 0.
  EXPECT_EQ(ReadBytes(path_), Int32(1) + Int32(0));
}

TEST_F(MonitorConfigFileTest, SaveThenLoad_GivesTheSameConfigurationsByteForByte) {
  const CMonitorConfig saved = ThreeConfigs();
  ASSERT_TRUE(saved.Save(path_.c_str()));
  CMonitorConfig loaded;
  EXPECT_EQ(loaded.Load(path_.c_str()), ConfigFileState::kWhole);
  ASSERT_EQ(loaded.GetSize(), 3);
  // SameBytes compares the configurations byte for byte, the whole name field included.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SameBytes(loaded[i], saved[i])) << Describe(loaded[i]);
  EXPECT_EQ(loaded[0].m_szName[99], 'z') << "bytes after the NUL are kept";
  EXPECT_EQ(loaded[1].GetSize(), 0);
  EXPECT_STREQ(loaded[2].GetName(), kNewConfigName);
}

TEST_F(MonitorConfigFileTest, Load_AppendsAfterTheConfigurationsAlreadyHeld) {
  ASSERT_TRUE(ThreeConfigs().Save(path_.c_str()));
  CMonitorConfig list;
  list.Add(Config("live", {Record(0, "\\\\.\\DISPLAY1", 5, Mode(1024, 768, 0, 0))}));
  EXPECT_EQ(list.Load(path_.c_str()), ConfigFileState::kWhole);
  ASSERT_EQ(list.GetSize(), 4);
  EXPECT_STREQ(list[0].GetName(), "live");
  EXPECT_STREQ(list[1].GetName(), "office");
}

TEST_F(MonitorConfigFileTest, Load_OfNoFile_IsMissingAndChangesNothing) {
  CMonitorConfig list;
  list.Add(Config("live", {}));
  EXPECT_EQ(list.Load(dir_.File("absent.dat").c_str()), ConfigFileState::kMissing);
  EXPECT_EQ(list.GetSize(), 1);
}

TEST_F(MonitorConfigFileTest, Load_OfSomethingThatCannotBeRead_IsUnreadableAndAddsNothing) {
  CMonitorConfig list;
  // A directory exists at that path but cannot be read as a file. That reports kUnreadable, unlike
  // a missing path.
  EXPECT_EQ(list.Load(dir_.path().c_str()), ConfigFileState::kUnreadable);
  EXPECT_EQ(list.GetSize(), 0);
}

TEST_F(MonitorConfigFileTest, Load_IgnoresTheVersion) {
  std::string bytes = SerializeMonitorConfig(ThreeConfigs());
  // Overwrites the version field with 7. Load still reads the file as whole.
  bytes.replace(0, 4, Int32(7));
  WriteBytes(path_, bytes);
  CMonitorConfig list;
  EXPECT_EQ(list.Load(path_.c_str()), ConfigFileState::kWhole);
  EXPECT_EQ(list.GetSize(), 3);
}

TEST_F(MonitorConfigFileTest, Load_OfAFileCutAtAnyByte_GivesTheBlocksReadWholeAndReportsDamage) {
  const CMonitorConfig saved = ThreeConfigs();
  const std::string bytes = SerializeMonitorConfig(saved);
  // Where each block ends in the file.
  const std::vector<std::size_t> blockEnds = {8 + 104 + 600, 8 + 104 + 600 + 104, bytes.size()};
  // A cut keeps exactly the blocks whose end it reaches. A cut at 800, for example, keeps only the
  // first block.
  const auto check = [&](std::size_t cut, ConfigFileState state, const CMonitorConfig& list) {
    ASSERT_EQ(state, ConfigFileState::kDamaged) << "cut at " << cut;
    int whole = 0;
    while (whole < 3 && blockEnds[static_cast<std::size_t>(whole)] <= cut) ++whole;
    ASSERT_EQ(list.GetSize(), whole) << "cut at " << cut;
    for (int i = 0; i < whole; ++i) ASSERT_TRUE(SameBytes(list[i], saved[i])) << "cut at " << cut;
  };
  // Every cut through the parser that Load runs on the file's bytes...
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    CMonitorConfig list;
    const ConfigFileState state = ParseMonitorConfig(bytes.substr(0, cut), &list);
    check(cut, state, list);
  }
  // ...and the cuts around each block's end through the file itself.
  for (std::size_t end : {std::size_t{8}, blockEnds[0], blockEnds[1], blockEnds[2]}) {
    for (std::size_t cut = end - 1; cut <= end && cut < bytes.size(); ++cut) {
      WriteBytes(path_, bytes.substr(0, cut));
      CMonitorConfig list;
      const ConfigFileState state = list.Load(path_.c_str());
      check(cut, state, list);
    }
  }
}

struct HostileCase {
  const char* what;
  std::string bytes;
  int configsRead;
};

class HostileCountTest : public MonitorConfigFileTest, public ::testing::WithParamInterface<HostileCase> {};

const MONITOR_INFO kOne = Record(0, "\\\\.\\DISPLAY1", 5, Mode(1024, 768, 0, 0), 1);
// One block holding one record: 100 + 4 + 600 = 704 bytes.
const std::string kBlock = NameField("a") + Int32(1) + RecordBytes(kOne);

// The expected counts follow the data, not the stated counts. INT_MAX configurations still yield
// only the one block present, and a record one byte short (599 bytes) yields none.
INSTANTIATE_TEST_SUITE_P(
    MonitorConfigFile, HostileCountTest,
    ::testing::Values(
        HostileCase{"negative configuration count", Int32(1) + Int32(-1) + kBlock, 0},
        HostileCase{"lowest configuration count", Int32(1) + Int32(INT_MIN) + kBlock, 0},
        HostileCase{"configuration count far past the data", Int32(1) + Int32(INT_MAX) + kBlock, 1},
        HostileCase{"negative monitor count", Int32(1) + Int32(2) + kBlock + NameField("b") + Int32(-5), 1},
        HostileCase{"monitor count far past the data",
                    Int32(1) + Int32(2) + kBlock + NameField("b") + Int32(INT_MAX) + RecordBytes(kOne), 1},
        HostileCase{"record one byte short", Int32(1) + Int32(1) + NameField("a") + Int32(1) +
                                                 RecordBytes(kOne).substr(0, 599), 0},
        HostileCase{"bytes after the last block", Int32(1) + Int32(1) + kBlock + "x", 1},
        HostileCase{"empty file", std::string(), 0}),
    [](const ::testing::TestParamInfo<HostileCase>& info) {
      std::string name = info.param.what;
      // Spaces become underscores, because gtest test names cannot contain spaces.
      for (char& c : name) c = (c == ' ') ? '_' : c;
      return name;
    });

TEST_P(HostileCountTest, Load_StopsAtTheEndOfTheDataAndReportsDamage) {
  WriteBytes(path_, GetParam().bytes);
  CMonitorConfig list;
  EXPECT_EQ(list.Load(path_.c_str()), ConfigFileState::kDamaged);
  ASSERT_EQ(list.GetSize(), GetParam().configsRead);
  for (int i = 0; i < list.GetSize(); ++i) {
    // Every configuration that is read holds exactly the one kOne record, byte for byte.
    ASSERT_EQ(list[i].GetSize(), 1);
    EXPECT_EQ(std::memcmp(&list[i][0], &kOne, sizeof kOne), 0);
  }
}

TEST_F(MonitorConfigFileTest, Load_EndsANameWithoutItsNulInsideTheField_OnACharacterBoundary) {
  // 99 single bytes then one more: ended after 99 bytes.
  const std::string ascii(100, 'n');
  // 49 double-byte characters and a lead byte at 98: the cut keeps whole characters.
  std::string japanese;
  for (int i = 0; i < 50; ++i) japanese += "\x83\x82";  // モ
  // Both blocks declare zero monitors, so each is 104 bytes. Load reads both names and still
  // reports the file as damaged.
  WriteBytes(path_, Int32(1) + Int32(2) + ascii + Int32(0) + japanese + Int32(0));
  CMonitorConfig list;
  EXPECT_EQ(list.Load(path_.c_str()), ConfigFileState::kDamaged);
  ASSERT_EQ(list.GetSize(), 2);
  EXPECT_EQ(std::string(list[0].GetName()), std::string(99, 'n'));
  EXPECT_EQ(std::string(list[1].GetName()), japanese.substr(0, 98));
}

TEST_F(MonitorConfigFileTest, Save_ThatFails_LeavesTheOldFileAndNoTemporaryFile) {
  const CMonitorConfig old = ThreeConfigs();
  ASSERT_TRUE(old.Save(path_.c_str()));
  const std::string before = ReadBytes(path_);
  const std::string listing = dir_.Listing();

  // A directory where the file should go: the replacement cannot happen.
  const std::string blocked = dir_.File("blocked");
  // A directory at the target name means the saved file cannot take its place.
  ASSERT_EQ(::mkdir(blocked.c_str(), 0755), 0);
  CMonitorConfig other;
  other.Add(Config("new", {}));
  EXPECT_FALSE(other.Save(blocked.c_str()));
  // A folder that does not exist.
  EXPECT_FALSE(other.Save(dir_.File("absent/MonitorInfo.dat").c_str()));

  // Listing entries end in ';'. Only the directory was added, so neither failed save left a
  // temporary file behind.
  EXPECT_EQ(dir_.Listing(), listing + "blocked;");
  EXPECT_EQ(ReadBytes(path_), before);
  // And a save that succeeds replaces the old file whole.
  ASSERT_TRUE(other.Save(path_.c_str()));
  CMonitorConfig reloaded;
  EXPECT_EQ(reloaded.Load(path_.c_str()), ConfigFileState::kWhole);
  EXPECT_EQ(reloaded.GetSize(), 1);
  EXPECT_EQ(dir_.Listing(), listing + "blocked;");
}

TEST_F(MonitorConfigFileTest, KeepCopyOfDamagedFile_KeepsTheOriginalBesideItBeforeItIsSavedOver) {
  const std::string damaged = SerializeMonitorConfig(ThreeConfigs()).substr(0, 1000);
  WriteBytes(path_, damaged);
  // The existing copy is overwritten by the damaged file.
  WriteBytes(path_ + ".bak", "an older copy");
  CMonitorConfig list;
  ASSERT_EQ(list.Load(path_.c_str()), ConfigFileState::kDamaged);
  // Must run before Save, which replaces the damaged file.
  ASSERT_TRUE(KeepCopyOfDamagedFile(path_));
  ASSERT_TRUE(list.Save(path_.c_str()));
  EXPECT_EQ(ReadBytes(path_ + ".bak"), damaged);
  EXPECT_EQ(dir_.Listing(), "MonitorInfo.dat;MonitorInfo.dat.bak;");
}

TEST_F(MonitorConfigFileTest, SaveOverLoadedFile_KeepsACopyOnlyOfAFileThatWasNotReadWhole) {
  const std::string whole = SerializeMonitorConfig(ThreeConfigs());
  CMonitorConfig list;
  list.Add(Config("new", {}));
  // For a missing or whole file, saving makes no copy, so only the file is listed.
  for (ConfigFileState state : {ConfigFileState::kMissing, ConfigFileState::kWhole}) {
    WriteBytes(path_, whole);
    ASSERT_TRUE(SaveOverLoadedFile(list, path_, state));
    EXPECT_EQ(dir_.Listing(), "MonitorInfo.dat;") << static_cast<int>(state);
  }
  // For a damaged or unreadable file, the old bytes go to .bak and the file gets the new list.
  for (ConfigFileState state : {ConfigFileState::kDamaged, ConfigFileState::kUnreadable}) {
    WriteBytes(path_, whole.substr(0, 50));
    ASSERT_TRUE(SaveOverLoadedFile(list, path_, state));
    EXPECT_EQ(ReadBytes(path_ + ".bak"), whole.substr(0, 50)) << static_cast<int>(state);
    EXPECT_EQ(ReadBytes(path_), SerializeMonitorConfig(list));
  }
}

TEST_F(MonitorConfigFileTest, SaveOverLoadedFile_LeavesADamagedFileAloneWhenItsCopyCannotBeMade) {
  const std::string damaged = SerializeMonitorConfig(ThreeConfigs()).substr(0, 50);
  WriteBytes(path_, damaged);
  // Something that is not a file holds the copy's name.
  ASSERT_EQ(::mkdir((path_ + ".bak").c_str(), 0755), 0);
  CMonitorConfig list;
  list.Add(Config("new", {}));
  EXPECT_FALSE(SaveOverLoadedFile(list, path_, ConfigFileState::kDamaged));
  EXPECT_EQ(ReadBytes(path_), damaged);
}

TEST_F(MonitorConfigFileTest, KeepCopyOfDamagedFile_WithNoFile_MakesNothing) {
  // With no file there is nothing to copy. That counts as success, and nothing is created.
  EXPECT_TRUE(KeepCopyOfDamagedFile(path_));
  EXPECT_EQ(dir_.Listing(), "");
}

}  // namespace
