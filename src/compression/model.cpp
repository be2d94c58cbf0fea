/*
 * Connects the window's controls to the compression calculation, the details report and the
 * buckling diagram. Binding stores pointers to the control values, not copies, so each
 * recalculation, report or diagram reads the current choices; the values must therefore outlive
 * their use here. Results pass between these steps through the shared state_.
 */
#include "compression/model.h"

#include "compression/buckling.h"
#include "compression/diagram.h"
#include "compression/report.h"

namespace springcheck::compression {

// A null pointer, as before bind, gives the default: Imperial, material 0, closed and ground ends.
CompOptions CompressionModel::options() const {
    CompOptions options;
    options.units = metric_ != nullptr && *metric_ ? Units::Metric : Units::Imperial;
    options.material = material_ != nullptr ? *material_ : 0;
    options.closed = closed_ == nullptr || *closed_;
    options.ground = ground_ == nullptr || *ground_;
    return options;
}

void CompressionModel::bind(const ui::ControlStates& controls) {
    metric_ = controls.optionSelected("MetUni");
    closed_ = controls.optionSelected("EndCls");
    ground_ = controls.optionSelected("EndGnd");
    material_ = controls.listPosition("MtlTyp");
}

RecalcOutput CompressionModel::recalc() {
    return RecalcSpring(state_, options());
}

RecalcOutput CompressionModel::load() {
    // After the first recalculation, which needs no table (no wire diameter yet).
    FillTables(state_);
    return {};
}

void CompressionModel::buildDetails(const CaptionPrompt& prompt, const WindowSnapshot& shown) {
    BuildDetails(state_, prompt, shown, options());
}

diagram::Content CompressionModel::diagram(std::size_t choice) const {
    // A choice outside the list falls back to the default seating, which keeps the index in range.
    const SeatingCase& seating = SeatingCases()[choice < kSeatingCount ? choice : kDefaultSeating];
    return BuildDiagram(state_, options(), seating.name, seating.nu);
}

const ui::DiagramChooser* CompressionModel::diagramChooser() const {
    // One chooser serves all models, so the returned pointer stays valid after a model is gone.
    static const ui::DiagramChooser chooser = [] {
        ui::DiagramChooser c;
        c.label = "S&eating:";
        for (const SeatingCase& seating : SeatingCases())
            c.choices.push_back({seating.name, seating.tooltip});
        c.initial = kDefaultSeating;
        return c;
    }();
    return &chooser;
}

} // namespace springcheck::compression
