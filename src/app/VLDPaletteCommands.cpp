/*
 * Connects action names to palette objects by registering one closure per name with a router.
 * Layout and hide actions just forward their call, while cycling and window-shade actions also
 * invoke the changed callback afterwards. The closures hold references to the order, commands and
 * shade objects, so these must live as long as the router can run the actions; the callback is
 * copied into each closure and may be empty.
 */
#include "app/VLDPaletteCommands.h"

#include "app/VLDPaletteLayoutCommands.h"
#include "app/VLDPaletteOrder.h"
#include "app/VLDPendingWindowShade.h"
#include "preferences/VLDShellActionRouter.h"

void installPaletteCommands(VLDShellActionRouter& router, VLDPaletteOrder& order,
                            VLDPaletteLayoutCommands& commands, VLDPendingWindowShade& shade,
                            std::function<void()> changed) {
    router.setAction("savePalettesLayout:", [&commands] { commands.savePalettesLayout(); });
    router.setAction("loadPalettesLayout:", [&commands] { commands.loadPalettesLayout(); });
    router.setAction("hidePalettesAction:", [&commands] { commands.hidePalettesAction(); });
    router.setAction("cyclePalettesAction:", [&order, changed] {
        order.cyclePalettesAction();
        if (changed)
            changed();
    });
    router.setAction("reverseCyclePalettesAction:", [&order, changed] {
        order.reverseCyclePalettesAction();
        if (changed)
            changed();
    });
    struct ShadeCommand {
        const char* action;
        std::int32_t code;
    };
    // Pairs each action name with the code handed to the shade object, so another shade command
    // needs just one more row.
    constexpr ShadeCommand kShadeCommands[] = {
        {"windowShadeFurlAllAction:", VLDPendingWindowShade::kFurlAll},
        {"windowShadeRollUpAllAction:", VLDPendingWindowShade::kRollUpAll},
        {"windowShadeShortenAllAction:", VLDPendingWindowShade::kShortenAll},
        {"windowShadeUnfurlAllAction:", VLDPendingWindowShade::kUnfurlAll},
        {"windowShadeFurlOthersAction:", VLDPendingWindowShade::kFurlOthers},
        {"windowShadeUnfurlOthersAction:", VLDPendingWindowShade::kUnfurlOthers},
        {"windowShadeFurlFrontAction:", VLDPendingWindowShade::kFurlFront},
        {"windowShadeRollUpFrontAction:", VLDPendingWindowShade::kRollUpFront},
        {"windowShadeShortenFrontAction:", VLDPendingWindowShade::kShortenFront},
        {"windowShadeUnfurlFrontAction:", VLDPendingWindowShade::kUnfurlFront},
    };
    for (const ShadeCommand& command : kShadeCommands)
        router.setAction(command.action, [&shade, changed, code = command.code] {
            shade.windowShadeWithWindowShadePending(code);
            if (changed)
                changed();
        });
}
