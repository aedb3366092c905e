// orbwrite.exe started as Windows starts programs (CreateProcessW, the command line in
// UTF-16), with names that the system's code page holds and names that it cannot
// hold, and the manifest it carries (under wine in CI).

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace orbwrite {
namespace {

namespace fs = std::filesystem;

// The worked example's answers, and the file it writes.
constexpr char kAnswers[] =
    "TESTSAT 1\n25544\n98067A\n95123.45678901\n123\n51.6416\n247.4619\n.0006703\n130.536\n325.0288\n"
    "15.72125391\n563\n.00012345\n\n12345-4\n";
constexpr char kWorkedExample[] =
    "TESTSAT 1\r\n"
    "1 25544U 98067A   95123.45678901  .00012345  00000-0  01234-3 0  1237\r\n"
    "2 25544  51.6416 247.4619 0006703 130.5360 325.0288 15.72125391  5630\r\n";

// The program as the build names it; a path from the root of a POSIX build machine
// is on wine's drive Z.
std::wstring ProgramPath() {
  const std::string built = ORBWRITE_EXE;
  std::wstring path = built.starts_with('/') ? L"Z:" : L"";
  for (const char c : built) path += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
  return path;
}

struct Finished {
  DWORD status = 0;
  std::string errors;   // the standard error
};

class WindowsCommandLineTest : public ::testing::Test {
 protected:
  WindowsCommandLineTest()
      : folder_(fs::temp_directory_path() / ("orbwrite-line-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::create_directories(folder_);
  }
  ~WindowsCommandLineTest() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Runs orbwrite.exe in the scratch folder with `arguments` after its name and
  // `input` as its standard input, without a console: names are read in the system's
  // code page.
  Finished Run(const std::wstring& arguments, const std::string& input) const {
    std::ofstream(folder_ / "input", std::ios::binary) << input;
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    auto open = [&](const char* name, DWORD access, DWORD disposition) {
      return ::CreateFileW((folder_ / name).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                           disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    const HANDLE in = open("input", GENERIC_READ, OPEN_EXISTING);
    const HANDLE out = open("output", GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE err = open("errors", GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    std::wstring commandLine = L"orbwrite.exe " + arguments;
    PROCESS_INFORMATION process{};
    Finished finished;
    if (::CreateProcessW(ProgramPath().c_str(), commandLine.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS,
                         nullptr, folder_.c_str(), &startup, &process)) {
      ::WaitForSingleObject(process.hProcess, INFINITE);
      ::GetExitCodeProcess(process.hProcess, &finished.status);
      ::CloseHandle(process.hThread);
      ::CloseHandle(process.hProcess);
    } else {
      ADD_FAILURE() << "CreateProcessW: error " << ::GetLastError();
    }
    for (const HANDLE handle : {in, out, err}) ::CloseHandle(handle);
    finished.errors = Read(L"errors");
    return finished;
  }

  std::string Read(const std::wstring& name) const {
    std::ifstream file(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  fs::path folder_;
};

// "é" is in the code pages of western Windows, "衛星" in none of them: both reach the
// file calls as the command line gave them, through -o, --from and --add, and the
// temporary name beside the file.
TEST_F(WindowsCommandLineTest, NamesReachTheFilesAsTheCommandLineGivesThem) {
  const std::wstring accented = L"Sat\u00E9lite.tle";
  const std::wstring beyond = L"\u885B\u661F \u00E9.tle";
  Finished run = Run(L"-o " + accented, kAnswers);
  EXPECT_EQ(run.status, 0u) << run.errors;
  EXPECT_EQ(Read(accented), kWorkedExample);

  run = Run(L"--from=" + accented + L" -o \"" + beyond + L"\"", "");
  EXPECT_EQ(run.status, 0u) << run.errors;
  EXPECT_EQ(Read(beyond), kWorkedExample);

  run = Run(L"--from \"" + beyond + L"\" --add --output=\"" + beyond + L"\"", "");
  EXPECT_EQ(run.status, 0u) << run.errors;
  EXPECT_EQ(Read(beyond), kWorkedExample);
  std::set<std::wstring> entries;
  for (const auto& entry : fs::directory_iterator(folder_)) entries.insert(entry.path().filename().wstring());
  EXPECT_EQ(entries, (std::set<std::wstring>{accented, beyond, L"input", L"output", L"errors"}));
}

// Each name is the one its own argument gives, however alike the bytes: names that
// differ only in characters the code page lacks ("??.tle" both) are refused before
// any file is touched, so that -o never writes over the --from file; another
// argument's text of the same bytes (an --answer) leaves the name as it is.
TEST_F(WindowsCommandLineTest, NamesOfTheSameBytesAreEachTheirOwn) {
  const std::wstring from = L"\u4E2D\u56FD.tle";   // 中国.tle
  const std::wstring output = L"\u885B\u661F.tle";   // 衛星.tle
  const std::string refusal =
      "orbwrite: the names given to --from and -o cannot be told apart in the console's code page: ";
  struct Case {
    std::wstring arguments;
    DWORD status;
    std::string errorsStart;   // "" for none
    bool writesFrom;           // given the worked example's answers, writes them to 中国.tle
  };
  const Case cases[] = {
      {L"-o " + output + L" --from " + from, 2, refusal, false},
      {L"--from=" + from + L" --output " + output, 2, refusal, false},
      {L"--from \u4E2D\u56FD\\a.tle -o \u885B\u661F\\a.tle", 2, refusal, false},
      {L"--from " + from + L" -o " + from, 0, "", true},
      {L"--answer \"name=\u885B\u661F.tle\" -o " + from, 0, "", true},
  };
  const std::string other = "OTHER\r\n" + std::string(kWorkedExample).substr(11);
  for (const Case& c : cases) {
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
    for (const wchar_t* sub : {L"\u4E2D\u56FD", L"\u885B\u661F"}) {
      fs::create_directory(folder_ / sub);
      std::ofstream(folder_ / sub / L"a.tle", std::ios::binary) << other;
    }
    std::ofstream(folder_ / from, std::ios::binary) << other;
    SCOPED_TRACE(&c - cases);
    const Finished run = Run(c.arguments, c.writesFrom ? kAnswers : "");
    EXPECT_EQ(run.status, c.status) << run.errors;
    EXPECT_TRUE(c.errorsStart.empty() ? run.errors.empty() : run.errors.starts_with(c.errorsStart))
        << run.errors;
    EXPECT_EQ(run.errors.find('\n'), run.errors.empty() ? std::string::npos : run.errors.size() - 1);
    EXPECT_EQ(Read(from), c.writesFrom ? kWorkedExample : other);
    EXPECT_FALSE(fs::exists(folder_ / output));
    for (const wchar_t* sub : {L"\u4E2D\u56FD", L"\u885B\u661F"}) {
      EXPECT_EQ(Read((fs::path(sub) / L"a.tle").wstring()), other);
    }
  }
}

// A name is shown as the bytes a typed name has: in the code page, a character it
// lacks as "?".
TEST_F(WindowsCommandLineTest, ANameIsShownInTheCodePage) {
  const std::wstring missing = L"\u7121 \u00E9.tle";   // 無 é.tle
  const Finished run = Run(L"--from \"" + missing + L"\"", "");
  char shown[64] = {};
  const int length = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, missing.c_str(), -1, shown, sizeof shown,
                                           nullptr, nullptr);
  ASSERT_GT(length, 1);
  EXPECT_EQ(run.errors, "orbwrite: " + std::string(shown) + ": Path not found\n");
  EXPECT_NE(run.status, 0u);
}

// The program declares itself aware of long paths (Windows then takes paths past 260
// characters where long paths are enabled) for the versions it names.
TEST(WindowsManifestTest, TheProgramCarriesItsManifest) {
  const HMODULE program =
      ::LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(program, nullptr) << ::GetLastError();
  const HRSRC found = ::FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));   // RT_MANIFEST
  ASSERT_NE(found, nullptr);
  const char* text = static_cast<const char*>(::LockResource(::LoadResource(program, found)));
  const std::string manifest(text, ::SizeofResource(program, found));
  ::FreeLibrary(program);
  EXPECT_NE(manifest.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true"
                          "</longPathAware>"),
            std::string::npos);
  EXPECT_NE(manifest.find("<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"), std::string::npos);
}

}  // namespace
}  // namespace orbwrite
