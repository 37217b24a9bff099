// The translated fixture with as little host as a runtime can give it: RAM
// functions over a flat array, a callback table holding check_interrupts_at
// alone, no trace. Measures the translated code apart from the reference
// host's recording.
#pragma once

#include "machine_state.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace psx_host {
class Module;
}

namespace bench {

class BareMachine {
  public:
    BareMachine(const std::filesystem::path &module, uint32_t load_base);
    ~BareMachine();

    // One call of the function at `entry`, which must return to the caller
    // (std::runtime_error otherwise).
    oracle::MachineState run(uint32_t entry, const oracle::MachineState &start);

  private:
    std::unique_ptr<psx_host::Module> module_;
};

} // namespace bench
