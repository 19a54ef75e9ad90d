// A small program for the real-window tests: a program with a status line on
// the SDL back-end, in the window zunta asks for, runs one dialog with a
// typing field. Enter ends the dialog; the program then writes what it received to the result file named on its
// command line and exits with 0:
//
//   result <ending command>
//   text <typed cp866 bytes in hex>
//   keys <names of the keys received, in order; "@full" marks a key that
//        came while the window was in full screen>
//   clicks <x,y screen pixels of each mouse-down>
//
// Exit codes: 0 done, 2 bad command line, 3 no window, 4 result not written.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "program/window/zunta_window.h"
#include "toolkit/program.h"
#include "toolkit/sdl/sdl_backend.h"
#include "toolkit/status_line.h"
#include "toolkit/window.h"

namespace {

// What the probe saw during the dialog.
struct TProbeLog {
  std::string Typed;
  std::vector<std::string> Keys;
  std::vector<TPoint> Clicks;
};

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (!out.empty()) out += ' ';
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
  }
  return out;
}

// The keys and the clicks as lists, each entry after a space.
std::string KeyList(const TProbeLog& log) {
  std::string out;
  for (const std::string& key : log.Keys) {
    out += ' ';
    out += key;
  }
  return out;
}

std::string ClickList(const TProbeLog& log) {
  std::string out;
  for (const TPoint p : log.Clicks) {
    out += ' ';
    out += std::to_string(p.X);
    out += ',';
    out += std::to_string(p.Y);
  }
  return out;
}

// Names of the key codes, for the result file.
std::string KeyName(std::uint16_t keyCode) {
  struct TNamed {
    std::uint16_t Code;
    const char* Name;
  };
  static constexpr TNamed kNames[] = {
      {kbEnter, "Enter"},
      {kbEsc, "Esc"},
      {kbTab, "Tab"},
      {kbShiftTab, "ShiftTab"},
      {kbBack, "Back"},
      {kbIns, "Ins"},
      {kbDel, "Del"},
      {kbHome, "Home"},
      {kbEnd, "End"},
      {kbPgUp, "PgUp"},
      {kbPgDn, "PgDn"},
      {kbUp, "Up"},
      {kbDown, "Down"},
      {kbLeft, "Left"},
      {kbRight, "Right"},
      {kbShiftLeft, "ShiftLeft"},
      {kbShiftRight, "ShiftRight"},
      {kbShiftHome, "ShiftHome"},
      {kbShiftEnd, "ShiftEnd"},
      {kbCtrlLeft, "CtrlLeft"},
      {kbCtrlRight, "CtrlRight"},
      {kbCtrlPgUp, "CtrlPgUp"},
      {kbCtrlPgDn, "CtrlPgDn"},
      {kbF1, "F1"},
      {kbF2, "F2"},
      {kbF3, "F3"},
      {kbF4, "F4"},
      {kbF5, "F5"},
      {kbF6, "F6"},
      {kbF7, "F7"},
      {kbF8, "F8"},
      {kbF9, "F9"},
      {kbF10, "F10"},
      {kbF11, "F11"},
      {kbF12, "F12"},
      {kbShiftF3, "ShiftF3"},
      {kbAltEnter, "AltEnter"},
  };
  for (const auto& named : kNames)
    if (named.Code == keyCode) return named.Name;
  return "key" + std::to_string(keyCode);
}

// The dialog's only control: shows the typed text, the keys and the clicks,
// and records the text and the clicks.
class TProbeField : public TView {
 public:
  TProbeField(const TRect& bounds, TProbeLog& log) : TView(bounds), log_(log) { SetOptions(ofSelectable, true); }

  void Draw(TCanvas& canvas) override {
    canvas.Fill(Extent(), MapColor(dcFace));
    canvas.Text({8, 8}, "Наберите текст и нажмите Enter:"_cp, MapColor(dcStaticText));
    const TRect box{8, 28, Width() - 8, 28 + 20};
    canvas.Panel(box, false, MapColor(dcInputBack));
    canvas.Text({box.A.X + 2, box.A.Y + 2}, log_.Typed, MapColor(dcInputText));
    canvas.Text({8, 60}, std::string("Клавиши:"_cp) + KeyList(log_), MapColor(dcStaticText));
    canvas.Text({8, 80}, std::string("Щелчки:"_cp) + ClickList(log_), MapColor(dcStaticText));
  }

  void HandleEvent(TEvent& event) override {
    if (event.What == evMouseDown) {
      log_.Clicks.push_back(event.Where);
      ClearEvent(event);
    } else if (event.IsKey(kbNoKey)) {
      log_.Typed += static_cast<char>(event.CharCode);
      ClearEvent(event);
    }
  }

 private:
  TProbeLog& log_;
};

// Records every named key; a dialog sees its keys before its controls do.
// Enter ends the probe, Esc is left to the dialog's own handling, which
// cancels.
class TProbeDialog : public TDialog {
 public:
  TProbeDialog(TProbeLog& log, const TSdlBackend& backend)
      : TDialog(440, 110, std::string("Проба окна"_cp)), log_(log), backend_(backend) {}

  void HandleEvent(TEvent& event) override {
    if (event.What == evKeyDown && event.KeyCode != kbNoKey) {
      log_.Keys.push_back(KeyName(event.KeyCode) + (backend_.FullScreen() ? "@full" : ""));
      if (event.KeyCode == kbEnter) EndModal(cmOK);
      if (event.KeyCode != kbEsc) {
        ClearEvent(event);
        return;
      }
    }
    TDialog::HandleEvent(event);
  }

 private:
  TProbeLog& log_;
  const TSdlBackend& backend_;
};

class TProbeProgram : public TProgram {
 public:
  TProbeProgram(TScreenBackend& backend, const platform::TClock& clock) : TProgram(backend, clock) { InitScreen(); }

  // Closing the window cancels the dialog, so the probe still ends cleanly.
  void OnWindowCloseRequest() override { PutEvent(TEvent::CommandEvent(cmCancel)); }

 protected:
  std::unique_ptr<TStatusLine> InitStatusLine(const TRect& bounds) override {
    return std::make_unique<TStatusLine>(bounds, std::vector<TStatusItem>{
                                                     {std::string("~Enter~-Готово"_cp), kbNoKey, cmOK},
                                                     {std::string("~Esc~-Отмена"_cp), kbNoKey, cmCancel},
                                                 });
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_probe RESULT-FILE\n");
    return 2;
  }
  const std::filesystem::path resultPath = std::filesystem::absolute(argv[1]);

  TSdlOpening opening = TSdlBackend::Create(ZuntaWindowOptionsFromEnvironment());
  if (!opening.Backend) {
    std::fprintf(stderr, "window_probe: %s\n", opening.Error.c_str());
    return 3;
  }
  platform::TSystemClock clock;
  TProbeProgram program(*opening.Backend, clock);

  TProbeLog log;
  TProbeDialog dialog(log, *opening.Backend);
  dialog.Insert(std::make_unique<TProbeField>(TRect{0, 0, 440, 110}, log));
  const TCommand result = program.Desktop().ExecView(dialog);

  std::string report = "result " + std::to_string(static_cast<int>(result)) + "\n";
  report += "text " + Hex(log.Typed) + "\n";
  report += "keys" + KeyList(log) + "\n";
  report += "clicks" + ClickList(log) + "\n";

  platform::TDiskFolder folder(resultPath.parent_path());
  if (!folder.Replace(resultPath.filename().string(), report)) {
    std::fprintf(stderr, "window_probe: cannot write %s\n", resultPath.c_str());
    return 4;
  }
  return 0;
}
