/*
 * Moves question pictures between the data folder and a separate media folder. On export, pictures
 * are copied out and a question whose copy fails is stripped of its picture; on import, an image
 * source is reduced to a file name, checked, read and test-decoded. Both directions report
 * problems as cp866 text instead of stopping at the first one.
 */
#include "datatool/media_folder.h"

#include <system_error>

#include "data/side/picture_attach.h"
#include "data/side/picture_source.h"
#include "datatool/join.h"
#include "datatool/text_encoding.h"
#include "picture/picture_decoder.h"
#include "platform/cp866.h"

namespace datatool {
namespace {

constexpr std::string_view kMoodleFolder = "@@PLUGINFILE@@/";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%20" as a blank; a "%" without two hex digits stays as it is.
std::string PercentDecoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The bound keeps both digits inside the text, so a trailing "%4" is copied as written.
    // Decoding is a single pass: "%2520" gives "%20", not a blank.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      decoded.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
      continue;
    }
    decoded.push_back(text[i]);
  }
  return decoded;
}

}  // namespace

TMediaWrite WriteMediaPictures(const platform::TDataFolder& folder, TExportedTest& exported,
                               const std::filesystem::path& media) {
  TMediaWrite written;
  std::vector<std::string>& problems = written.Messages;
  std::error_code error;
  bool made = false;
  for (TGiftQuestion& question : exported.Questions) {
    if (question.Pictures.empty()) continue;
    // Only the first picture of a question is exported.
    const std::string name = question.Pictures.front();
    const platform::TFileRead read = folder.ReadAll(name, picture::kMaxPictureBytes);
    if (!read.Read()) {
      problems.push_back(Join("вопрос "_cp, question.Number, ": файл рисунка "_cp, name,
                              " не читается - вопрос выгружен без рисунка"_cp));
      question.Pictures.clear();
      continue;
    }
    // The folder is made once, when the first readable picture turns up, so an export without one
    // creates nothing.
    if (!made) {
      std::filesystem::create_directories(media, error);
      made = true;
    }
    if (!platform::TDiskFolder(media).Replace(name, read.Bytes)) {
      problems.push_back(
          Join("не удалось записать рисунок "_cp, name, " в папку "_cp, cp866::FromUtf8(media.string())));
      question.Pictures.clear();
      // The loop goes on, so one run reports every picture that failed.
      written.Written = false;
    }
  }
  return written;
}

TMediaPicture ReadMediaPicture(const std::filesystem::path& media, std::string_view src) {
  std::string_view name = src;
  if (name.starts_with(kMoodleFolder)) name.remove_prefix(kMoodleFolder.size());
  if (name.find("://") != std::string_view::npos)
    return {{}, std::string("рисунок из интернета не загружается: положите файл в папку рисунков"_cp)};
  const std::string decoded = PercentDecoded(name);
  // Tested after decoding, on the very name that is opened: "..%2Fa.png" has become "../a.png" by
  // now.
  if (!side::IsPlainFileName(decoded))
    return {{}, std::string("путь ведёт из папки рисунков: берутся только файлы в ней самой"_cp)};
  side::TPictureSource source = side::ReadPictureSource(media / decoded);
  if (!source.Read()) return {{}, std::move(source.Problem)};
  // Decoded only as a test; the caller gets the file's original bytes.
  const picture::TDecodeState state = picture::Decode(source.Bytes).State;
  if (state != picture::TDecodeState::kDecoded) return {{}, side::PictureProblem(state)};
  return {std::move(source.Bytes), {}};
}

}  // namespace datatool
