#include "capture/annotation_layer.h"

#include "annot/render_rules.h"

bool drawn_over_list(const std::vector<Annotation>& list, const Annotation& extra) {
    const RenderStep step = render_step(extra.kind);
    if (step == RenderStep::Spotlights) return false;
    for (const Annotation& a : list)
        if (!a.points.empty() && render_step(a.kind) > step) return false;
    return true;
}
