// Writes the launcher's settings.toml: fixed lines, aligned keys and values
// derived from the GameConfig, in the order the runtime reads them.
#include "core/settings/byte_text.h"
#include "core/settings/settings_text.h"

namespace {

class SettingsLines {
  public:
    // The one place that ends a line; the other writers pass through here, so each call gives
    // exactly one line with CR LF.
    void Line(std::string_view text) {
        out_ += text;
        out_ += "\r\n";
    }
    void Line(std::string_view fixed, std::string_view value) {
        // Adds the key part without a line end; the call below appends the value and closes the
        // line.
        out_ += fixed;
        Line(value);
    }
    void Quoted(std::string_view fixed, std::wstring_view value) { Line(fixed, QuotedValue(value)); }
    void Flag(std::string_view fixed, bool value) { Line(fixed, BoolText(value)); }
    // Moves the text out, so it is the last call on the object.
    std::string Take() { return std::move(out_); }

  private:
    std::string out_;
};

} // namespace

std::string_view BoolText(bool value) {
    // Writes true rather than 1 because the reader's TrueOnly flags accept no other spelling.
    return value ? "true" : "false";
}

std::string QuotedValue(std::wstring_view value) {
    // Adds the one pair of quotes that SplitKeyValue takes off again.
    return '"' + NarrowToBytes(value) + '"';
}

int SupersamplingFor(std::wstring_view internal_resolution) {
    if (internal_resolution == L"native") return 1;
    if (internal_resolution == L"1440p") return 3;
    if (internal_resolution == L"4k") return 4;
    // Any other text, an empty one included, gives 2, so an unchecked resolution from the file
    // still gets a usable factor.
    return 2;
}

std::string FormatSettingsToml(const GameConfig &c) {
    const bool four_by_three = c.aspect_ratio == L"4:3";
    // The reader ignores section headers, so a key name must mean the same in whichever section it
    // stands. Adding or removing a line also changes the count of 39 promised in settings_text.h.
    SettingsLines s;
    s.Line("# Portwright Runtime User Settings");
    s.Line("[general]");
    s.Quoted("language            = ", c.language);
    s.Line("");
    s.Line("[video]");
    s.Line("fullscreen          = ", c.fullscreen ? "1" : "0");
    s.Quoted("aspect_ratio        = ", c.aspect_ratio);
    s.Quoted("renderer            = ", c.renderer);
    s.Quoted("internal_resolution = ", c.internal_resolution);
    s.Line("supersampling       = ", std::to_string(SupersamplingFor(c.internal_resolution)));
    s.Flag("geometry_correction = ", c.geometry_correction);
    s.Flag("smooth_motion       = ", c.smooth_motion);
    s.Flag("perspective_texturing = ", c.perspective_texturing);
    s.Flag("antialiasing        = ", c.antialiasing);
    s.Flag("auto_skip_fmv       = ", c.auto_skip_fmv);
    s.Flag("fast_doors          = ", c.fast_doors);
    // The reader has no vsync key, so a value edited by hand lasts until the next save; the same
    // holds for the other fixed lines.
    s.Quoted("vsync               = ", L"on");
    s.Line("low_latency_input   = true");
    // At 4:3 this and ws_layers are both false. At any other ratio exactly one is true: 16:9 with
    // ws_layers on gives false here and true below, with it off the reverse. Saving at 4:3
    // therefore stores ws_layers as false whatever the config holds.
    s.Flag("aspect_stretch      = ", !four_by_three && !c.ws_layers);
    s.Flag("ws_layers           = ", c.ws_layers && !four_by_three);
    s.Line("");
    s.Line("[audio]");
    s.Line("frequency = 48000");
    s.Flag("spu_hq = ", c.spu_hq);
    s.Line("");
    s.Line("[controller]");
    s.Quoted("p1_device           = ", L"auto");
    s.Flag("modern_controls     = ", c.modern_controls);
    // Written without a range check; a speed outside 16 to 2048 would be ignored when read back.
    s.Line("modern_turn_speed   = ", std::to_string(c.modern_turn_speed));
    s.Flag("directinput_joysticks = ", c.directinput_joysticks);
    s.Line("rumble_intensity    = 1.0");
    s.Line("hotkey_pad_fast_forward = 1528");
    s.Line("hotkey_pad_save_state_menu = 2040");
    s.Line("hotkey_pad_rewind = 1272");
    s.Line("");
    s.Line("[cheats]");
    s.Flag("infinite_health       = ", c.infinite_health);
    s.Flag("infinite_ammo         = ", c.infinite_ammo);
    s.Flag("infinite_ink_ribbons  = ", c.infinite_ink_ribbons);
    return s.Take();
}
