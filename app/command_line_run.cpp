/*
 * Runs a parsed request against services supplied by the caller, and returns what to print and the
 * exit code instead of printing them. /apply and /list load the file named by configPath but use
 * shownConfigPath in their messages. A missing or unreadable file fails with kExitNotFound at
 * once. A damaged file still gets listed or applied, and its warning is placed ahead of any other
 * error text. /command only hands the text to the resident copy and maps the answer to an exit
 * code.
 */
#include "app/command_line_run.h"

#include "app/command_line_texts.h"
#include "displayconfig/display_switch.h"
#include "displayconfig/refused_change_text.h"
#include "displayconfig/saved_configs.h"
#include "platform/placeholders.h"

namespace vantry {

namespace {

namespace texts = command_line_texts;

CommandLineOutput Failure(int exitCode, const std::string& text) {
  CommandLineOutput output;
  output.exitCode = exitCode;
  // Each failure text ends with a newline, so texts joined later stay on their own lines.
  output.err = text + "\n";
  return output;
}

// A file that is missing or cannot be read holds no configuration to list or
// apply: the caller sees which, with the file's name.
bool NoConfigs(ConfigFileState state) {
  return state == ConfigFileState::kMissing || state == ConfigFileState::kUnreadable;
}

CommandLineOutput NoConfigsFailure(ConfigFileState state, const std::string& file) {
  const char* text = state == ConfigFileState::kMissing ? texts::kFileMissing : texts::kFileUnreadable;
  return Failure(kExitNotFound, FillPlaceholders(text, {file}));
}

CommandLineOutput Apply(const std::string& name, CommandLineServices& services) {
  const std::string& file = services.shownConfigPath;
  CMonitorConfig config;
  const ConfigFileState state = config.Load(services.configPath.c_str());
  if (NoConfigs(state)) return NoConfigsFailure(state, file);
  CommandLineOutput output;
  // A negative result means no configuration has that name; otherwise it is the element's index.
  const int found = FindConfigByName(config, name);
  if (found < 0) {
    output = Failure(kExitNotFound, FillPlaceholders(texts::kUnknownName, {name, file}));
  } else {
    // From the layout on the desktop now, on the road every switch takes.
    DisplaySwitch road(
        DisplaySwitchServices{services.display, services.monitors, nullptr, std::string(), services.layoutRecorder});
    const DisplaySwitchOutcome switched = road.SwitchTo(config.ElementAt(found));
    // Busy is checked first, so a switch held up by another that did not end in time is reported
    // as busy, not as a list of differences.
    if (switched.busy) {
      output = Failure(kExitRefused, FillPlaceholders(texts::kApplyBusy, {name}));
    } else if (!switched.AsAsked()) {
      output = Failure(kExitRefused,
                       FillPlaceholders(texts::kApplyRefused, {name, DisplayDifferencesText(switched.forward.differences)}));
    }
  }
  // On success the warning is the only error text and the exit code stays 0.
  if (state == ConfigFileState::kDamaged) output.err = FillPlaceholders(texts::kFileDamaged, {file}) + "\n" + output.err;
  return output;
}

CommandLineOutput List(CommandLineServices& services) {
  const std::string& file = services.shownConfigPath;
  CMonitorConfig config;
  const ConfigFileState state = config.Load(services.configPath.c_str());
  // No file is no list: the caller (a script) must see it, as /apply does.
  if (NoConfigs(state)) return NoConfigsFailure(state, file);
  CommandLineOutput output;
  if (state == ConfigFileState::kDamaged) output.err = FillPlaceholders(texts::kFileDamaged, {file}) + "\n";
  // An empty but readable file prints the no-configurations text on the standard output with exit
  // code 0.
  output.out = config.GetSize() == 0 ? FillPlaceholders(texts::kNoConfigs, {file}) + "\n" : ListSavedConfigs(config);
  return output;
}

CommandLineOutput Command(const std::string& text, CommandLineServices& services) {
  // A refusal breaks out to the shared failure below, as would a value outside the three answers.
  switch (services.resident.SendCommandText(text)) {
    case IResidentCopy::Answer::kAccepted: return CommandLineOutput{};
    case IResidentCopy::Answer::kNoResident: return Failure(kExitNoResident, texts::kNoResident);
    case IResidentCopy::Answer::kRefused: break;
  }
  return Failure(kExitNoResident, texts::kResidentRefused);
}

}  // namespace

CommandLineOutput RunCommandLine(const CommandLineRequest& request, CommandLineServices& services) {
  using Kind = CommandLineRequest::Kind;
  switch (request.kind) {
    case Kind::kApply: return Apply(request.argument, services);
    case Kind::kCommand: return Command(request.argument, services);
    case Kind::kList: return List(services);
    case Kind::kUsage: {
      CommandLineOutput output;
      output.out = texts::kUsage;
      return output;
    }
    // The error, a blank line, then the usage, with exit code kExitUsage.
    case Kind::kError: return Failure(kExitUsage, request.error + "\n\n" + texts::kUsage);
    case Kind::kStart: break;
  }
  // A plain start is the resident program, never run here.
  return Failure(kExitUsage, texts::kUsage);
}

}  // namespace vantry
