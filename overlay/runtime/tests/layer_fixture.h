// The fixture of the layer's unit tests: the module's globals back at their load-time values, the
// recording host's table installed and a fresh context.
#ifndef PSX_TEST_LAYER_FIXTURE_H
#define PSX_TEST_LAYER_FIXTURE_H

#include "psx_layer_stubs.h"
#include "recording_host.h"

#include <gtest/gtest.h>

#include <vector>

class LayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test_host::reset();
        s_pending_cycles = 0;
        g_psx_call_bail_p = &s_bail_dummy;
        g_psx_bail_first_p = &s_ctr_dummy0;
        g_psx_bail_resolved_p = &s_ctr_dummy1;
        table = test_host::recording_table();
        ctx = test_host::make_context();
        install();
    }

    // Hands the (changed) table to the module and forgets what the host recorded so far.
    void install() {
        overlay_init(&table);
        test_host::calls().clear();
    }

    void clear_slot(int slot) {
        test_host::set_slot(table, slot, nullptr);
        install();
    }

    static std::vector<int> callers() {
        std::vector<int> who;
        for (const test_host::Call &call : test_host::calls())
            who.push_back(call.who);
        return who;
    }

    psx_overlay_callbacks table{};
    psx_cpu_context ctx{};
};

#endif // PSX_TEST_LAYER_FIXTURE_H
