/*
 * Runs the program inside the test process, with scripted keys, a captured console and the
 * harness's own clock, seed and printer. BuildSchool fills the folder, then each Run plays one
 * script against it. Folder and clock belong to the harness, so a later Run finds the files an
 * earlier one left.
 */
#include "ui/zunta_harness.h"

#include <gtest/gtest.h>

#include "datatool/sample_school.h"
#include "platform/cp866.h"
#include "program/zunta_program.h"
#include "toolkit/headless/headless_backend.h"

namespace testing_support {
namespace {

// Hands the program a back-end it may destroy while the test keeps the real one.
class TBorrowedBackend final : public TScreenBackend {
 public:
  explicit TBorrowedBackend(TScreenBackend& inner) : inner_(inner) {}
  void Present(const TScreenBuffer& screen, const TProgram& program) override { inner_.Present(screen, program); }
  TEvent WaitEvent(std::optional<std::uint64_t> timeoutMs) override { return inner_.WaitEvent(timeoutMs); }
  std::string ClipboardText() override { return inner_.ClipboardText(); }
  void SetClipboardText(std::string_view cp866Text) override { inner_.SetClipboardText(cp866Text); }

 private:
  TScreenBackend& inner_;
};

}  // namespace

TZuntaHarness::TZuntaHarness() : folder_(data_.Path()) {}

void TZuntaHarness::BuildSchool(std::string_view description) {
  std::string error;
  // A failed ASSERT_TRUE returns from this function only; the calling test goes on.
  ASSERT_TRUE(BuildSampleSchool(description, folder_, error)) << error;
}

TZuntaRun TZuntaHarness::Run(TUiScript script, const std::vector<std::string>& parameters) {
  TZuntaRun run;
  platform::TCapturedConsole console;
  THeadlessBackend backend(std::move(script), &clock_);
  TZuntaServices services{*programFolder_,
                          clock_,
                          console,
                          [&](std::string&) -> std::unique_ptr<TScreenBackend> {
                            run.screenOpened = true;
                            // The program owns just this wrapper, so the backend outlives it and
                            // can still be asked for Finished and CutTextSeen.
                            return std::make_unique<TBorrowedBackend>(backend);
                          },
                          seed_,
                          printer_,
                          localJournals_};
  std::vector<std::string> cp866Parameters;
  for (const auto& p : parameters) cp866Parameters.push_back(cp866::FromUtf8(p));
  try {
    run.exitCode = RunZunta(cp866Parameters, services);
    run.scriptFinished = backend.Finished();
    // Steps left over were never taken: their checks did not run.
    if (!run.scriptFinished && !leftoverStepsAllowed_)
      ADD_FAILURE() << "zunta ended with steps of the script left over";
  } catch (const TScriptExhausted& e) {
    // The throw skips both assignments above, so exitCode and scriptFinished keep their initial
    // values. No test failure is added here: the caller has to look at the run, whose console text
    // is still collected below.
    run.failure = e.what();
  }
  // Every glyph on every screen of the run is drawn whole.
  for (const std::string& cut : backend.CutTextSeen()) ADD_FAILURE() << "a frame showed a letter cut: " << cut;
  run.console = console.Text();
  return run;
}

}  // namespace testing_support
