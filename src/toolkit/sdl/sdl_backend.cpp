#include "toolkit/sdl/sdl_backend.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "toolkit/clipboard_text.h"
#include "toolkit/colors.h"
#include "toolkit/sdl/sdl_full_screen.h"
#include "toolkit/sdl/sdl_input_mapping.h"

// The mapping names SDL's key and modifier values without including SDL;
// they must agree.
namespace {
struct TSameValue {
  std::int32_t Ours, Sdl;
};
constexpr TSameValue kSameValues[] = {
    {kSdlKeyBackspace, SDLK_BACKSPACE},
    {kSdlKeyTab, SDLK_TAB},
    {kSdlKeyReturn, SDLK_RETURN},
    {kSdlKeyEscape, SDLK_ESCAPE},
    {kSdlKeyDelete, SDLK_DELETE},
    {kSdlKeyF1, SDLK_F1},
    {kSdlKeyF2, SDLK_F2},
    {kSdlKeyF3, SDLK_F3},
    {kSdlKeyF4, SDLK_F4},
    {kSdlKeyF5, SDLK_F5},
    {kSdlKeyF6, SDLK_F6},
    {kSdlKeyF7, SDLK_F7},
    {kSdlKeyF8, SDLK_F8},
    {kSdlKeyF9, SDLK_F9},
    {kSdlKeyF10, SDLK_F10},
    {kSdlKeyF11, SDLK_F11},
    {kSdlKeyF12, SDLK_F12},
    {kSdlKeyInsert, SDLK_INSERT},
    {kSdlKeyHome, SDLK_HOME},
    {kSdlKeyPageUp, SDLK_PAGEUP},
    {kSdlKeyEnd, SDLK_END},
    {kSdlKeyPageDown, SDLK_PAGEDOWN},
    {kSdlKeyRight, SDLK_RIGHT},
    {kSdlKeyLeft, SDLK_LEFT},
    {kSdlKeyDown, SDLK_DOWN},
    {kSdlKeyUp, SDLK_UP},
    {kSdlKeyKeypadEnter, SDLK_KP_ENTER},
    {kSdlKeyKeypad1, SDLK_KP_1},
    {kSdlKeyKeypad2, SDLK_KP_2},
    {kSdlKeyKeypad3, SDLK_KP_3},
    {kSdlKeyKeypad4, SDLK_KP_4},
    {kSdlKeyKeypad5, SDLK_KP_5},
    {kSdlKeyKeypad6, SDLK_KP_6},
    {kSdlKeyKeypad7, SDLK_KP_7},
    {kSdlKeyKeypad8, SDLK_KP_8},
    {kSdlKeyKeypad9, SDLK_KP_9},
    {kSdlKeyKeypad0, SDLK_KP_0},
    {kSdlKeyKeypadPeriod, SDLK_KP_PERIOD},
    {kSdlScancodeC, SDL_SCANCODE_C},
    {kSdlScancodeV, SDL_SCANCODE_V},
    {kSdlScancodeX, SDL_SCANCODE_X},
    {kSdlModLeftShift, KMOD_LSHIFT},
    {kSdlModRightShift, KMOD_RSHIFT},
    {kSdlModLeftCtrl, KMOD_LCTRL},
    {kSdlModRightCtrl, KMOD_RCTRL},
    {kSdlModLeftAlt, KMOD_LALT},
    {kSdlModRightAlt, KMOD_RALT},
    {kSdlModLeftGui, KMOD_LGUI},
    {kSdlModRightGui, KMOD_RGUI},
    {kSdlModNumLock, KMOD_NUM},
    {kSdlModCapsLock, KMOD_CAPS},
    {kSdlModAltGr, KMOD_MODE},
};
static_assert(std::all_of(std::begin(kSameValues), std::end(kSameValues),
                          [](const TSameValue& v) { return v.Ours == v.Sdl; }),
              "the SDL values named by the key mapping differ from SDL's");
}  // namespace

namespace {

// Why no window opened when no display is reachable (UTF-8).
constexpr const char* kNoDisplay =
    "нет дисплея, на котором можно открыть окно (задайте DISPLAY или WAYLAND_DISPLAY либо запустите программу в "
    "консоли с KMS)";

// The VGA colours as ARGB8888 texture pixels.
constexpr std::array<std::uint32_t, 16> MakeTexturePalette() {
  std::array<std::uint32_t, 16> palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const TRgb c = kVgaColors[i];
    palette[i] = 0xFF000000u | (std::uint32_t{c.R} << 16) | (std::uint32_t{c.G} << 8) | c.B;
  }
  return palette;
}
constexpr std::array<std::uint32_t, 16> kTexturePalette = MakeTexturePalette();

// SDL falls back on drivers that draw nowhere when no display is reachable;
// they count only when asked for by name (SDL_VIDEODRIVER).
bool ShowsAWindow(const char* driver) {
  if (!driver) return false;
  const std::string_view name(driver);
  if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
  const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return requested && std::string_view(requested).find(name) != std::string_view::npos;
}

// Xlib's own handler of protocol errors ends the program. An error about a
// request on a window (an event sent to one that is already gone, under a
// busy X server) is no reason to end a pupil's session: it is passed over.
int PassOverXError(Display*, XErrorEvent*) { return 0; }

std::string SdlError(std::string_view what) { return std::string(what) + ": " + SDL_GetError(); }

std::uint8_t ToolkitButton(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return mbLeftButton;
    case SDL_BUTTON_RIGHT: return mbRightButton;
    default: return 0;
  }
}

std::uint8_t ToolkitButtons(std::uint32_t sdlState) {
  std::uint8_t buttons = 0;
  if (sdlState & SDL_BUTTON_LMASK) buttons |= mbLeftButton;
  if (sdlState & SDL_BUTTON_RMASK) buttons |= mbRightButton;
  return buttons;
}

}  // namespace

TSdlOpening TSdlBackend::Create(const TSdlOptions& options) {
  auto backend = std::make_unique<TSdlBackend>(TPasskey{});
  std::string error = backend->Open(options);
  if (!error.empty()) return {nullptr, std::move(error)};
  return {std::move(backend), {}};
}

std::string TSdlBackend::Open(const TSdlOptions& options) {
  // Signals such as SIGTERM keep ending the program instead of becoming a
  // close request that an activity may ignore.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // Without a Wayland display the Wayland driver is not tried: its library
  // would print a line of its own about XDG_RUNTIME_DIR before failing. The
  // environment's SDL_VIDEODRIVER still takes precedence over this default.
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!wayland || !*wayland) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,kmsdrm", SDL_HINT_DEFAULT);
  // SDL keeps the X error handler it finds when it starts and puts it back
  // when it shuts down, just before it closes the display, while errors about
  // the last requests may still arrive: the handler it finds is ours, so
  // leaving never ends in Xlib's handler either.
  XSetErrorHandler(PassOverXError);
  // No driver that could start: there is nothing to show a window on.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return kNoDisplay;
  videoStarted_ = true;
  if (!ShowsAWindow(SDL_GetCurrentVideoDriver())) {
    return kNoDisplay;
  }

  if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") XSetErrorHandler(PassOverXError);

  int scale = 1;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) scale = InitialWindowScale(usable.w, usable.h);
  const std::uint32_t flags = SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale, kScreenHeight * scale, flags);
  if (!window_) return SdlError("не удалось открыть окно");
  fullScreen_ = TSdlFullScreen(window_);
  SDL_SetWindowMinimumSize(window_, kScreenWidth / 2, kScreenHeight / 2);

  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) return SdlError("не удалось рисовать в окне");
  texture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  if (!texture_) return SdlError("не удалось создать текстуру изображения");
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);

  if (options.FullScreen) fullScreen_.Enter();
  SDL_StartTextInput();
  // Black until the program's first frame.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
  return {};
}

TSdlBackend::~TSdlBackend() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) {
    SDL_StopTextInput();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last user of SDL also lets it release what it holds process-wide.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
}

void TSdlBackend::Present(const TScreenBuffer& screen, const TProgram&) {
  // What was pressed while this frame was drawn was pressed before it was
  // shown: it is taken in now, with the count of the frames before it.
  SDL_PumpEvents();
  SDL_Event waiting;
  while (SDL_PollEvent(&waiting) == 1) Translate(waiting);
  ++framesPresented_;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  const std::uint8_t* source = screen.AllPixels().data();
  const bool trueColors = screen.HasTrueColors();
  for (int y = 0; y < kScreenHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
    if (!trueColors) {
      for (int x = 0; x < kScreenWidth; ++x) row[x] = kTexturePalette[*source++ & 0x0F];
      continue;
    }
    // The pictures' pixels in their own colours, over the palette screen.
    const auto first = static_cast<std::size_t>(y * kScreenWidth);
    for (int x = 0; x < kScreenWidth; ++x, ++source)
      row[x] = *source == kTrueColorPixel ? 0xFF000000u | screen.TrueColorAt(first + static_cast<std::size_t>(x))
                                          : kTexturePalette[*source & 0x0F];
  }
  SDL_UnlockTexture(texture_);
  hasFrame_ = true;
  ShowFrame();
}

void TSdlBackend::ShowFrame() {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const TLetterbox box = FitPicture(width, height);
  if (hasFrame_ && !box.Picture.Empty()) {
    const SDL_Rect target{box.Picture.A.X, box.Picture.A.Y, box.Picture.Width(), box.Picture.Height()};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  }
  SDL_RenderPresent(renderer_);
}

bool TSdlBackend::FullScreen() const { return fullScreen_.On(); }

void TSdlBackend::ToggleFullScreen() {
  if (fullScreen_.On())
    fullScreen_.Leave();
  else
    fullScreen_.Enter();
  ShowFrame();
}

TEvent TSdlBackend::WaitEvent(std::optional<std::uint64_t> timeoutMs) {
  const Uint64 begun = SDL_GetTicks64();
  while (pending_.empty()) {
    SDL_Event event;
    if (!timeoutMs) {
      if (SDL_WaitEvent(&event) == 0) {
        // The event queue failed; wait a moment instead of spinning.
        SDL_Delay(10);
        continue;
      }
    } else {
      const Uint64 waited = SDL_GetTicks64() - begun;
      if (waited >= *timeoutMs) return TEvent{};
      const Uint64 left = *timeoutMs - waited;
      // 0 when the time passed, and when the queue failed: then the loop
      // comes back here until the time has passed.
      if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min<Uint64>(left, 1000))) == 0) continue;
    }
    Translate(event);
  }
  // A burst of mouse motion that is already waiting becomes one move. Other
  // events stay queued, so Alt+Enter still takes effect in its turn.
  SDL_Event waiting;
  while (pending_.back().What == evMouseMove &&
         SDL_PeepEvents(&waiting, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
         waiting.type == SDL_MOUSEMOTION) {
    SDL_PeepEvents(&waiting, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
    Translate(waiting);
  }
  const TEvent next = pending_.front();
  pending_.pop_front();
  return next;
}

std::string TSdlBackend::ClipboardText() {
  char* utf8 = SDL_GetClipboardText();
  if (!utf8) return {};
  std::string text = ClipboardToProgram(utf8);
  SDL_free(utf8);
  return text;
}

void TSdlBackend::SetClipboardText(std::string_view cp866Text) {
  SDL_SetClipboardText(ClipboardFromProgram(cp866Text).c_str());
}

void TSdlBackend::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // Sent when the last (our only) window is asked to close.
      pending_.push_back(TEvent::CommandEvent(cmWindowCloseRequest));
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: ShowFrame(); break;
        default: break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: ShowFrame(); break;
    case SDL_KEYDOWN: {
      const std::uint16_t modifiers = event.key.keysym.mod;
      suppressText_ = SuppressesTypedText(modifiers);
      const TKeyAction action = MapKeyDown(event.key.keysym.sym, modifiers, event.key.keysym.scancode);
      if (action.Kind == TKeyAction::TKind::kToggleFullScreen) {
        if (!event.key.repeat) ToggleFullScreen();
      } else if (action.Kind == TKeyAction::TKind::kKey) {
        TEvent key = TEvent::Key(action.KeyCode);
        key.Repeat = event.key.repeat != 0;
        key.Frame = framesPresented_;
        pending_.push_back(key);
      }
      break;
    }
    case SDL_TEXTINPUT:
      if (suppressText_) break;
      for (const char c : TypedCharacters(event.text.text)) {
        TEvent typed = TEvent::Char(static_cast<std::uint8_t>(c));
        typed.Frame = framesPresented_;
        pending_.push_back(typed);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: TranslateMouseButton(event); break;
    case SDL_MOUSEMOTION: TranslateMouseMotion(event); break;
    case SDL_MOUSEWHEEL: TranslateMouseWheel(event); break;
    default: break;
  }
}

void TSdlBackend::TranslateMouseButton(const SDL_Event& event) {
  const std::uint8_t button = ToolkitButton(event.button.button);
  if (button == 0) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  const TLetterbox box = FitPicture(width, height);
  const TPoint windowPixel{event.button.x, event.button.y};
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    // A press in the black margins is not a click on the screen.
    const auto where = AreaToScreen(windowPixel, box);
    if (!where) return;
    buttonsHeld_ |= button;
    pending_.push_back(TEvent::Mouse(evMouseDown, *where, buttonsHeld_));
    return;
  }
  // A release belongs to its press: it is delivered, pinned to the picture's
  // edge, when the press was inside, and dropped when the press was not.
  if (!(buttonsHeld_ & button)) return;
  buttonsHeld_ &= ~button;
  pending_.push_back(TEvent::Mouse(evMouseUp, AreaToScreenClamped(windowPixel, box), buttonsHeld_));
}

void TSdlBackend::TranslateMouseWheel(const SDL_Event& event) {
  int notches = event.wheel.y;
  if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
  if (notches == 0) return;
  int width = 0, height = 0, x = 0, y = 0;
  SDL_GetWindowSize(window_, &width, &height);
  SDL_GetMouseState(&x, &y);
  // The wheel turns what is under the pointer; in the margins, nothing.
  const auto where = AreaToScreen({x, y}, FitPicture(width, height));
  if (where) pending_.push_back(TEvent::WheelEvent(*where, notches));
}

void TSdlBackend::TranslateMouseMotion(const SDL_Event& event) {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  const TLetterbox box = FitPicture(width, height);
  const TPoint windowPixel{event.motion.x, event.motion.y};
  const std::uint8_t buttons = ToolkitButtons(event.motion.state) & buttonsHeld_;
  std::optional<TPoint> where = AreaToScreen(windowPixel, box);
  // A drag that leaves the picture follows along its edge.
  if (!where && buttons) where = AreaToScreenClamped(windowPixel, box);
  if (!where) return;
  const TEvent move = TEvent::Mouse(evMouseMove, *where, buttons);
  if (!pending_.empty() && pending_.back().What == evMouseMove && pending_.back().Buttons == buttons) {
    pending_.back() = move;
  } else {
    pending_.push_back(move);
  }
}
