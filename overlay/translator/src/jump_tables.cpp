// Reading a register jump's dispatch list from the image. A compiled switch statement bounds its case
// number, scales it to a word offset, adds it to the address of a table of code addresses in the overlay's
// data and jumps through the word it loads:
//     sltiu t, k, N ; beq t, zero, default     the bound: k < N on the way on
//     sll i, k, 2                              the case number as a word offset
//     lui q, %hi(T) ; addiu q, q, %lo(T)       the table's address (or %lo folded into the load)
//     addu p, i, q  ; lw r, off(p)             the table entry
//     jr r
// with these pieces anywhere in the code that certainly runs before the JR: what each register holds is
// followed through the function's blocks from its entry, along the edges the analysis gives them, and
// values meeting from different paths that differ are not known. The list is the N words at T + off when
// the JR's register certainly holds such a word and the case number certainly lies below N.
//
// Code that no edge of the function reaches yet (what follows a register jump without a list) adds nothing
// to what is known. A list read on that assumption is read again once its own targets are edges of the
// function, and a translated dispatch is safe whatever the list holds: a hit continues exactly where the
// jump goes, and any other value leaves the function through the runtime.
#include "analysis_internal.h"
#include "psx_translator/op_table.h"
#include "register_values.h"

#include <algorithm>
#include <map>
#include <set>

namespace psx::translator {
namespace {

// A stretch of a block that code from elsewhere enters only at its start: blocks are cut at dispatch
// landings and secondary entries.
struct Node {
    uint32_t start = 0;
    uint32_t end = 0;
    size_t block = 0;
    bool closes_block = false; // the block's edges leave from its end
};

// An edge into a node: from a node, the next node of its block (no edge of the block's) or along one of its
// block's edges (by its place among them); or the function's entry.
using EdgeKey = std::pair<size_t, size_t>;
constexpr size_t kEntered = SIZE_MAX, kNextNode = SIZE_MAX;

// Far more than the paths of any loop need to settle.
constexpr uint32_t kRunsBeforeGivingUp = 64;

class TableReader {
  public:
    TableReader(const ImageView &image, const Body &body, const Function &function,
                const std::vector<uint32_t> &sites)
        : image_(image), function_(function) {
        cut_nodes(body);
        in_.resize(nodes_.size());
        incoming_.resize(nodes_.size());
        runs_.resize(nodes_.size());
        frozen_.resize(nodes_.size());
        mark_leading_to(sites);
        for (uint32_t entry : body.secondary_entries)
            enter(entry);
        enter(body.entry);
        settle();
        // Code that no path of the function reaches (cases of a list not read yet, or code nothing runs) is
        // followed on its own, entered with nothing known; what the function's paths reach keeps their state.
        for (size_t node = 0; node < nodes_.size(); ++node)
            frozen_[node] = in_[node].has_value();
        for (size_t node = 0; node < nodes_.size(); ++node)
            if (relevant_[node] && !in_[node]) {
                arrive(node, {kEntered, kNextNode}, RegisterState::unknown_at(nodes_[node].start));
                settle();
            }
    }

    TableReading read(uint32_t site) const {
        const std::optional<size_t> node = node_holding(site);
        TableReading reading{site, {}, std::nullopt, node && frozen_[*node]};
        reading.fault = read_table(site, reading.targets);
        return reading;
    }

  private:
    // The targets of the table the JR at site reads (sorted, each once), or why there is none.
    std::optional<NoListReason> read_table(uint32_t site, std::vector<uint32_t> &targets) const {
        const Instruction jr = instruction_at(image_, site);
        const std::optional<RegisterState> state = state_before(site);
        if (!state) return NoListReason::NoTableShape;
        const RegisterValue &value = state->regs[jr.rs()];
        if (value.form != RegisterValue::Form::TableWord) return NoListReason::NoTableShape;
        const CaseBound *bound = state->bound_of(value.id);
        if (!bound || bound->bound == 0) return NoListReason::NoBound;
        const uint32_t base = value.number;
        const uint64_t end = uint64_t{base} + 4 * uint64_t{bound->bound};
        if (base % 4 != 0 || base < image_.base() || end > image_.end())
            return NoListReason::TableOutsideImage;
        for (uint64_t address = base; address < end; address += 4)
            targets.push_back(image_.word(static_cast<uint32_t>(address)));
        std::sort(targets.begin(), targets.end()); // cases that share their code list it once
        targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
        return std::nullopt;
    }

    void cut_nodes(const Body &body) {
        std::vector<uint32_t> cuts = function_.landings;
        cuts.insert(cuts.end(), body.secondary_entries.begin(), body.secondary_entries.end());
        std::sort(cuts.begin(), cuts.end());
        for (size_t b = 0; b < function_.blocks.size(); ++b) {
            const Block &block = function_.blocks[b];
            uint32_t start = block.address;
            for (auto cut = std::upper_bound(cuts.begin(), cuts.end(), start);
                 cut != cuts.end() && *cut < block.end(); ++cut) {
                nodes_.push_back({start, *cut, b, false});
                start = *cut;
            }
            nodes_.push_back({start, block.end(), b, true});
        }
    }

    // The internal edges of a node: to the next node of its block, or along its block's edges.
    template <typename Visit> void for_each_successor(size_t index, Visit visit) const {
        if (!nodes_[index].closes_block) {
            visit(index + 1, nullptr);
            return;
        }
        for (const Edge &edge : function_.flow[nodes_[index].block].edges)
            if (edge.kind != EdgeKind::Exit)
                if (const std::optional<size_t> next = node_at(*edge.target)) visit(*next, &edge);
    }

    // Only code from which a path leads to one of the sites can tell what they jump through: the rest of
    // the function is left out.
    void mark_leading_to(const std::vector<uint32_t> &sites) {
        std::vector<std::vector<size_t>> predecessors(nodes_.size());
        for (size_t node = 0; node < nodes_.size(); ++node)
            for_each_successor(node, [&](size_t next, const Edge *) { predecessors[next].push_back(node); });
        relevant_.resize(nodes_.size());
        std::vector<size_t> pending;
        for (uint32_t site : sites)
            if (const std::optional<size_t> node = node_holding(site)) pending.push_back(*node);
        while (!pending.empty()) {
            const size_t node = pending.back();
            pending.pop_back();
            if (relevant_[node]) continue;
            relevant_[node] = true;
            pending.insert(pending.end(), predecessors[node].begin(), predecessors[node].end());
        }
    }

    // The node that holds address.
    std::optional<size_t> node_holding(uint32_t address) const {
        auto after = std::upper_bound(nodes_.begin(), nodes_.end(), address,
                                      [](uint32_t a, const Node &n) { return a < n.start; });
        if (after == nodes_.begin() || address >= (after - 1)->end) return std::nullopt;
        return static_cast<size_t>(after - nodes_.begin() - 1);
    }

    std::optional<size_t> node_at(uint32_t address) const {
        const std::optional<size_t> node = node_holding(address);
        if (!node || nodes_[*node].start != address) return std::nullopt;
        return node;
    }

    // The function, or an alias body at a secondary entry, is entered with nothing known.
    void enter(uint32_t entry) {
        if (const std::optional<size_t> node = node_at(entry))
            arrive(*node, {kEntered, kNextNode}, RegisterState::unknown_at(entry));
    }

    // The latest state along an edge into the node; the node is run again once it is its turn.
    void arrive(size_t node, EdgeKey edge, RegisterState state) {
        if (frozen_[node] || !relevant_[node] || runs_[node] > kRunsBeforeGivingUp) return;
        incoming_[node][edge] = std::move(state);
        pending_.insert(node);
    }

    // Runs the nodes in address order, each entered with the merge of the latest state along each of its
    // edges, until what each is entered with no longer changes: a node runs once all the code before it that
    // leads to it has run, and a node many edges lead to merges them once a run. Values become merged values
    // and bounds loosen or go as paths meet; a node still changing after many runs is given up on and entered
    // with nothing known, so this ends whatever the code.
    void settle() {
        while (!pending_.empty()) {
            const size_t node = *pending_.begin();
            pending_.erase(pending_.begin());
            const auto &incoming = incoming_[node];
            RegisterState merged = incoming.begin()->second;
            for (auto edge = std::next(incoming.begin()); edge != incoming.end(); ++edge)
                merged.merge(edge->second, nodes_[node].start);
            if (in_[node] && *in_[node] == merged) continue;
            in_[node] = std::move(merged);
            if (++runs_[node] > kRunsBeforeGivingUp)
                in_[node] = RegisterState::unknown_at(nodes_[node].start);
            leave(node, *in_[node]);
        }
    }

    // Runs the node from what it is entered with and passes the result on along each of its edges.
    void leave(size_t index, RegisterState state) {
        const bool again = runs_[index] > 1;
        const Node &node = nodes_[index];
        const BlockFlow &flow = function_.flow[node.block];
        RegisterValue a, b;
        std::optional<Instruction> transfer;
        for (uint32_t pc = node.start; pc < node.end; pc += 4) {
            const Instruction in = instruction_at(image_, pc);
            if (node.closes_block && flow.transfer == pc) {
                transfer = in;
                a = state.regs[in.rs()];
                b = state.regs[in.rt()];
            }
            state.apply(in, pc, again);
        }
        for_each_successor(index, [&](size_t next, const Edge *edge) {
            const EdgeKey key{index, edge ? static_cast<size_t>(edge - flow.edges.data()) : kNextNode};
            RegisterState along = state;
            if (transfer && edge && (edge->kind == EdgeKind::Taken || edge->kind == EdgeKind::NotTaken))
                along.learn_from_branch(transfer->kind, a, b, edge->kind == EdgeKind::Taken);
            if (edge && edge->kind == EdgeKind::CallReturn) along.return_from_call(*flow.transfer, again);
            arrive(next, key, std::move(along));
        });
    }

    // What the registers hold as the instruction at address runs; none where no known path leads.
    std::optional<RegisterState> state_before(uint32_t address) const {
        const std::optional<size_t> node = node_holding(address);
        if (!node || !in_[*node]) return std::nullopt;
        RegisterState state = *in_[*node];
        for (uint32_t pc = nodes_[*node].start; pc < address; pc += 4)
            state.apply(instruction_at(image_, pc), pc);
        return state;
    }

    const ImageView &image_;
    const Function &function_;
    std::vector<Node> nodes_; // in address order
    std::vector<std::optional<RegisterState>> in_;
    std::vector<std::map<EdgeKey, RegisterState>> incoming_;
    std::vector<uint32_t> runs_; // how often each node has been run
    std::vector<bool> frozen_;   // reached from the function's entries: code followed on its own keeps off
    std::vector<bool> relevant_; // a path leads from it to a site
    std::set<size_t> pending_;   // in address order
};

} // namespace

std::vector<TableReading> read_jump_tables(const ImageView &image, const Body &body, const Function &function,
                                           const std::vector<uint32_t> &sites) {
    std::vector<TableReading> readings;
    if (sites.empty()) return readings;
    const TableReader reader(image, body, function, sites);
    for (uint32_t site : sites)
        readings.push_back(reader.read(site));
    return readings;
}

} // namespace psx::translator
