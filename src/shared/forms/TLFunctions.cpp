/*
 * Reads and writes the main window's settings under kTavrelBaseKey: a Globals key for the save
 * folder, and a Config key per program title with MainForm and FilePaths subkeys. The file also
 * keeps the five-entry recent-file list with its menu items, the window caption, the version text,
 * the splash screen and the startup config load. Most functions use frmMain unchecked, so they
 * must run after it exists. Reads fall back to defaults for absent or malformed values and clamp
 * the window to the desktop. Writes go through writeSettings, which reports a std::exception and
 * lets the program go on.
 */
#include "shared/forms/TLFunctions.h"

#include "platform/core/TextCodec.h"
#include "shared/core/HelpContexts.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "BuildVersion.h"
#include "platform/core/Platform.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Registry.h"
#include "shared/forms/ConfigFormBase.h"
#include "shared/core/FileFunctions.h"
#include "shared/forms/MainFormBase.h"
#include "shared/forms/Splash.h"
#include "shared/core/StringFunctions.h"

using tavrel::RootKey;
using tavrel::TRegistry;

namespace {

// Zero makes ShowSplashScreen choose 3000 ms for "Askery" and 2000 ms otherwise.
int g_splashInterval = 0;  // 0: the program's own

// Smallest window that stays usable whatever the registry says.
constexpr int kMinWindowWidth = 240;
// ReadWindowSettings never goes below these, whatever the screen.
constexpr int kMinWindowHeight = 180;
// Font sizes outside this range read as the default.
constexpr int kMaxFontSize = 500;

std::string globalsKey() { return std::string(kTavrelBaseKey) + "\\Globals"; }
// Differs per program title, while globalsKey is shared.
std::string configKey() { return std::string(kTavrelBaseKey) + "\\" + frmMain->AppTitle() + "\\Config"; }
std::string mainFormKey() { return configKey() + "\\MainForm"; }
std::string filePathsKey() { return configKey() + "\\FilePaths"; }

std::string withTrailingSlash(std::string folder) {
  // Empty stays empty; "C:/x" becomes "C:/x/", and "C:/x/" is unchanged.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string readText(const TRegistry& reg, const std::string& name, const std::string& fallback) {
  // A value that exists but is empty reads as empty, unlike readNonEmpty.
  return reg.ValueExists(name) ? reg.ReadString(name) : fallback;
}

// A value that is absent or empty reads as the fallback.
std::string readNonEmpty(const TRegistry& reg, const std::string& name, const std::string& fallback) {
  const std::string v = reg.ReadString(name);
  return v.empty() ? fallback : v;
}

int readInt(const TRegistry& reg, const std::string& name, int fallback) {
  int v = 0;
  // A value that fails StrToIntStrict gives the fallback too.
  if (reg.ValueExists(name) && StrToIntStrict(reg.ReadString(name), v)) return v;
  return fallback;
}

bool readBool(const TRegistry& reg, const std::string& name, bool fallback) {
  int v = 0;
  // Any nonzero number is true; text that is not a number gives the fallback.
  if (reg.ValueExists(name) && StrToIntStrict(reg.ReadString(name), v)) return v != 0;
  return fallback;
}

// The switches count as on unless their text is exactly "False".
bool readSwitch(const TRegistry& reg, const std::string& name) {
  // An absent value reads as "False", so off; "True", "1" or even an empty value is on.
  return readText(reg, name, "False") != "False";
}

void writeInt(TRegistry& reg, const std::string& name, int value) {
  reg.WriteString(name, std::to_string(value));
}

void writeBool(TRegistry& reg, const std::string& name, bool value) {
  // Written as "1" and "0", which readBool reads back.
  reg.WriteString(name, value ? "1" : "0");
}

// Settings are written as the window closes; a store that cannot be written
// is reported and the program closes all the same.
template <typename F>
void writeSettings(const char* what, F&& write) {
  try {
    write();
  } catch (const std::exception& e) {
    // Only std::exception is caught here.
    tavrel::platform().messageDlg(std::string("Unable to save the ") + what + ".\r\n\r\n" + e.what(),
                                  tavrel::MsgType::Error, tavrel::mbOK, 0, tavrel::mbOK);
  }
}

void readFont(const TRegistry& reg, const std::string& prefix, tavrel::FontSpec& font) {
  font.name = readNonEmpty(reg, prefix + "FontName", "Arial");
  const int size = readInt(reg, prefix + "FontSize", 10);
  // Stored sizes of 0 or 600 both read as 10.
  font.size = size >= 1 && size <= kMaxFontSize ? size : 10;
  font.bold = readBool(reg, prefix + "FontBold", false);
  font.italic = readBool(reg, prefix + "FontItalic", false);
  font.underline = readBool(reg, prefix + "FontUnderline", false);
}

void writeFont(TRegistry& reg, const std::string& prefix, const tavrel::FontSpec& font) {
  reg.WriteString(prefix + "FontName", font.name);
  writeInt(reg, prefix + "FontSize", font.size);
  writeBool(reg, prefix + "FontBold", font.bold);
  writeBool(reg, prefix + "FontItalic", font.italic);
  writeBool(reg, prefix + "FontUnderline", font.underline);
}

// Shows the menu items of the filled recent-file entries, captioned with
// the bare file names.
void showRecentFiles() {
  // Entries 1 to 5 only. Empty entries are not hidden here; RemoveRecentFile hides them.
  for (int i = 1; i <= 5; ++i) {
    const std::string& entry = frmMain->FLastFiles[static_cast<size_t>(i)];
    if (entry.empty()) continue;
    if (QAction* item = frmMain->mnuLastFile[static_cast<size_t>(i)]) {
      // "&" would mark a mnemonic in a menu caption.
      item->setText(tavrel::pathToQString(ExtractFileName(entry)).replace(QLatin1Char('&'), QLatin1String("&&")));
      item->setVisible(true);
    }
    // The divider follows entry 1.
    if (i == 1 && frmMain->mnuLastFileDivider) frmMain->mnuLastFileDivider->setVisible(true);
  }
}

std::string runningProgramPath() {
  // Without a QCoreApplication it uses the first command-line argument.
  if (QCoreApplication::instance()) return tavrel::pathFromQString(QCoreApplication::applicationFilePath());
  return tavrel::paramStr(0);
}

QRect desktopArea() {
  QScreen* screen = frmMain->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  // With no screen at all, a fixed 1024 × 768 area is used.
  if (!screen) return QRect(0, 0, 1024, 768);
  return screen->availableVirtualGeometry();
}

}  // namespace

// Zero or a negative value brings back the program's own interval.
void SetSplashInterval(int ms) { g_splashInterval = ms > 0 ? ms : 0; }

void RegisterFileType() {
  try {
    TRegistry reg(RootKey::ClassesRoot);
    if (!reg.OpenKey(frmMain->AppTitle() + "\\Shell\\open\\command", true)) return;
    // The program path, a space, then the opened file's "%1" in quotes.
    const std::string command = runningProgramPath() + " \"%1\"";
    // Written only when it differs, so later starts leave the value alone.
    if (reg.ReadString("") != command) reg.WriteString("", command);
  } catch (...) {
    // Registering the open command is a courtesy; without rights it is left.
  }
}

void ReadFontSettings() {
  TRegistry reg;
  reg.OpenKey(configKey(), true);
  readFont(reg, "Main", frmMain->dlgMainFont);
  readFont(reg, "Raw", frmMain->dlgRawFont);
}

void WriteFontSettings() {
  writeSettings("font settings", [] {
    TRegistry reg;
    reg.OpenKey(configKey(), true);
    writeFont(reg, "Main", frmMain->dlgMainFont);
    writeFont(reg, "Raw", frmMain->dlgRawFont);
  });
}

void ReadSavePath() {
  TRegistry reg;
  reg.OpenKey(globalsKey(), true);
  // Defaults to the program folder; a trailing slash is always added to a non-empty value.
  const std::string path = withTrailingSlash(readText(reg, "SavePath", tavrel::programFolder()));
  frmMain->dlgOpenFile.initialDir = path;
  frmMain->dlgSaveFile.initialDir = path;
  frmMain->dlgSaveWeb.initialDir = path;
}

void WriteSavePath() {
  writeSettings("save folder", [] {
    TRegistry reg;
    reg.OpenKey(globalsKey(), true);
    // Stores the folder of the last saved file, not its name.
    reg.WriteString("SavePath", ExtractFilePath(frmMain->dlgSaveFile.fileName));
  });
}

void ReadFilePaths() {
  TRegistry reg;
  reg.OpenKey(filePathsKey(), true);
  for (int i = 1; i <= 5; ++i)
    frmMain->FLastFiles[static_cast<size_t>(i)] = reg.ReadString("LastFile" + std::to_string(i));
  showRecentFiles();
  // Absent or empty reads as the program folder's "source/".
  frmMain->FSourcePath = withTrailingSlash(readNonEmpty(reg, "SourceFiles", tavrel::programFolder() + "source/"));
  frmMain->FConfigFile = readNonEmpty(reg, "ConfigFile", tavrel::programFolder() + "english4.cfg");
  tavrel::platform().setHelpFile(tavrel::programFolder() + "tavrelhelp.htm");
}

void WriteFilePaths() {
  writeSettings("recent files", [] {
    TRegistry reg;
    reg.OpenKey(filePathsKey(), true);
    for (int i = 1; i <= 5; ++i)
      reg.WriteString("LastFile" + std::to_string(i), frmMain->FLastFiles[static_cast<size_t>(i)]);
    // The config form's current file wins over the one read at start.
    reg.WriteString("ConfigFile", frmConfig ? frmConfig->FConfigFileName : frmMain->FConfigFile);
  });
}

void ReadWindowSettings() {
  TRegistry reg;
  reg.OpenKey(mainFormKey(), true);
  int left = readInt(reg, "Left", 10);
  int top = readInt(reg, "Top", 10);
  int width = readInt(reg, "ClientWidth", frmMain->width());
  int height = readInt(reg, "ClientHeight", frmMain->height());
  const bool maximized = readInt(reg, "State", 0) == 1;

  // Whatever was stored, the window keeps a usable size and its title bar
  // stays on the desktop.
  const QRect area = desktopArea();
  // A stored width of 5000 on a 1920-wide area becomes 1920; 100 becomes 240.
  width = std::clamp(width, kMinWindowWidth, std::max(area.width(), kMinWindowWidth));
  height = std::clamp(height, kMinWindowHeight, std::max(area.height(), kMinWindowHeight));
  // At least 100 pixels of the window stay on the desktop: on an area spanning 0 to 1919 with
  // width 800, left stays within −700 to 1819.
  left = std::clamp(left, area.left() - width + 100, std::max(area.left(), area.right() - 100));
  // The top stays between the area's top and 50 pixels above its bottom, so the title bar remains
  // reachable.
  top = std::clamp(top, area.top(), std::max(area.top(), area.bottom() - 50));
  frmMain->resize(width, height);
  frmMain->move(left, top);
  // Size and place are set first, so a restore returns to them.
  if (maximized) frmMain->setWindowState(frmMain->windowState() | Qt::WindowMaximized);

  reg.OpenKey(configKey(), true);
  frmMain->FSaveWithFile = readSwitch(reg, "SaveWithFile");
  if (frmMain->mnuReloadConfig) {
    frmMain->mnuReloadConfig->setCheckable(true);
    frmMain->mnuReloadConfig->setChecked(readSwitch(reg, "ReloadFromFile"));
  }
}

void WriteWindowSettings() {
  writeSettings("window settings", [] {
    TRegistry reg;
    reg.OpenKey(mainFormKey(), true);
    if (frmMain->isMaximized()) {
      // The last normal placement stays as it was stored.
      reg.WriteString("State", "1");
      return;
    }
    // A minimised window's own pos and size would not be its normal placement.
    const QRect g = frmMain->isMinimized() ? frmMain->normalGeometry()
                                           : QRect(frmMain->pos(), frmMain->size());
    writeInt(reg, "Left", g.x());
    writeInt(reg, "Top", g.y());
    writeInt(reg, "ClientWidth", g.width());
    writeInt(reg, "ClientHeight", g.height());
    reg.WriteString("State", "0");
  });
}

void UpdateMainCaption() {
  const std::string name = frmMain->FFileName.empty() ? "[Untitled]" : frmMain->FFileName;
  // "[*]" is Qt's placeholder for the modified mark; doubled it shows as is.
  QString caption = tavrel::toQString(frmMain->AppTitle() + ": ") + tavrel::pathToQString(name);
  // A file named "a[*].txt" then shows literally instead of being taken for the modified mark.
  caption.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
  frmMain->setWindowTitle(caption);
}

void AddRecentFile(const std::string& fileName) {
  auto& files = frmMain->FLastFiles;
  // Already first: the order stays.
  if (fileName == files[1]) return;
  // If the name is not found, pos stays 5 and the last entry drops off. From A,B,C,D,E, adding C
  // gives pos 3 and the list C,A,B,D,E.
  size_t pos = 5;
  // Stops at 2, so the unsigned index never wraps.
  for (size_t i = 5; i >= 2; --i) {
    if (files[i] == fileName) {
      pos = i;
      break;
    }
  }
  for (size_t j = pos; j >= 2; --j) files[j] = files[j - 1];
  files[1] = fileName;
  showRecentFiles();
}

void RemoveRecentFile(int index) {
  if (index < 1 || index > 5) return;
  auto& files = frmMain->FLastFiles;
  // Removing index 2 from A,B,C,D,E leaves A,C,D,E and an empty fifth entry.
  for (size_t j = static_cast<size_t>(index); j < 5; ++j) files[j] = files[j + 1];
  files[5].clear();
  for (size_t i = 1; i <= 5; ++i)
    if (files[i].empty() && frmMain->mnuLastFile[i]) frmMain->mnuLastFile[i]->setVisible(false);
  if (files[1].empty() && frmMain->mnuLastFileDivider) frmMain->mnuLastFileDivider->setVisible(false);
  showRecentFiles();
}

void GetFileVersion(const std::string& fileName, int& major, int& minor, int& release, int& build) {
  // The version is built into the program; only the running program's own
  // file carries it.
  const QString wanted = QFileInfo(tavrel::pathToQString(fileName)).canonicalFilePath();
  const QString self = QFileInfo(tavrel::pathToQString(runningProgramPath())).canonicalFilePath();
  if (fileName.empty() || wanted.isEmpty() || wanted != self)
    throw std::runtime_error("Can't get file version information for " + fileName);
  major = TAVREL_VERSION_MAJOR;
  minor = TAVREL_VERSION_MINOR;
  release = TAVREL_VERSION_RELEASE;
  build = TAVREL_VERSION_BUILD;
}

// The running program always carries the version it was built with.
void GetVersionString(std::string& s) {
  s = std::to_string(TAVREL_VERSION_MAJOR) + "." + std::to_string(TAVREL_VERSION_MINOR) + " Release " +
      std::to_string(TAVREL_VERSION_RELEASE) + " Build " + std::to_string(TAVREL_VERSION_BUILD);
}

int GetMajorVersion() { return TAVREL_VERSION_MAJOR; }

void ShowSplashScreen() {
  for (int i = 0; i <= tavrel::paramCount(); ++i)
    if (UpperCaseAscii(tavrel::paramStr(i)) == "\\S") return;
  const std::string title = frmMain ? frmMain->AppTitle() : std::string();
  const int interval = g_splashInterval > 0 ? g_splashInterval : (title == "Askery" ? 3000 : 2000);
  // exec blocks until the splash closes.
  TfrmSplash splash(title, interval);
  splash.exec();
}

void LoadStartupConfig() {
  try {
    frmConfig->LoadConfigFile(frmMain->FConfigFile);
    frmMain->SetStatusPanelText(
        1, "Config: " + tavrel::ShownPath(ExtractFileName(frmConfig->FConfigFileName)));
  } catch (...) {
    tavrel::platform().messageDlg("Configuration file not found. Using default configuration.",
                                  tavrel::MsgType::Warning, tavrel::mbOK, kHelpConfigFile, tavrel::mbOK);
  }
}
