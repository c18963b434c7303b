#pragma once

#include "model/ConnectorHooks.h"
#include "model/GraphicReports.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TagChanges;
class ValidTagStrings;
class VLDConnectorSpec;
class VLDGraphic;
class VLDGroup;

// What connectors, contained texts and dimensions ask of a graphic they glue to: the registry of the
// graphics connected to it, the connection points a connector specification offers, and the reports a
// dimension reads at a connection point. Every graphic is connectable: VLDGraphic is the one class built
// on this interface, and its subclasses override what they answer differently. Main thread only.
//
// The registry names its graphics without owning them (connected graphics would otherwise keep each
// other alive); for each registry entry that names a graphic, that graphic lists the registry's graphic,
// so that whichever of the two goes first clears the other's pointer.
class VLDConnectable {
public:
    VLDConnectable(const VLDConnectable&) = delete;
    VLDConnectable& operator=(const VLDConnectable&) = delete;

    virtual bool acceptsConnections() const { return true; }

    // Registry
    // Lists graphic (a connector or a contained text) first among the connected graphics; an untagged
    // graphic cannot be listed, and a text-link path is listed once.
    virtual void registerConnectionFromGraphic(VLDGraphic& graphic);
    std::vector<std::string> connectedGraphicTagStrings() const;
    // Groups answer their members' connections as well. The registry does not own what it lists; the
    // answer holds the graphics for as long as the caller keeps it.
    virtual std::vector<platform::Ref<VLDGraphic>> connectedGraphics() const { return connGraphics(); }
    // The graphics listed in the registry itself, index-aligned with connectedGraphicTagStrings.
    std::vector<platform::Ref<VLDGraphic>> connGraphics() const;
    // Whether the registry itself lists any graphic; asked without making a list.
    bool listsConnections() const { return entries && !entries->graphics.empty(); }
    // The connectors among connectedGraphics, in their order.
    std::vector<platform::Ref<VLDGraphic>> connectedConnectors() const;
    // Registry entries listed under oldTagString take newTagString and graphic (a pasted graphic renamed).
    virtual void changeReferencesWithTagString(const std::string& oldTagString, std::uint32_t newTag,
                                               const std::string& newTagString, VLDGraphic& graphic);
    // Every reference to a tag string changes holds redirected to its new tag and graphic, as
    // changeReferencesWithTagString does for one, so that a paste of many connected graphics looks each
    // reference up once rather than trying every pasted graphic on every one.
    virtual void changeReferencesWithTags(const TagChanges& changes);
    // Drops registry entries whose tag string is not among valid (graphics that were not pasted along).
    virtual void cleanDanglineConnectionsWithValidTagStrings(const ValidTagStrings& valid);
    virtual bool requiresConnectionCheck() const { return !registry().graphics.empty(); }
    // Lists a connector that glues an end again at the back of the registry.
    void reRegisterConnectionToGraphic(VLDGraphic& connector);
    // Empties the registry of this graphic alone (a group's members keep theirs), to be filled again from
    // records.
    void clearConnectionRegistry() { clearConnectionEntries(); }
    // Removes the connections listed under graphic's tag string.
    virtual void unRegisterConnectionFromGraphic(const VLDGraphic& graphic);
    // Connectors and text areas glue to and let go of graphic; nothing in the base class.
    virtual void registerConnectionToGraphic(VLDGraphic&) {}
    virtual void unRegisterConnectionToGraphic(VLDGraphic&) {}
    // A connector lets go of its end at spot glued to graphic at index, with undo.
    virtual void unRegisterConnectionToGraphicWithTargetIndex(VLDGraphic&, std::int64_t, int) {}
    // A connector lets go of its ends glued to graphic, unregistering from it and registering the
    // gluing back for undo; nothing in the base class.
    virtual void disconnectFromGraphic(VLDGraphic&) {}
    // Ends the registry for good (a document discarding all its graphics).
    virtual void deleteConnections();
    // Every registered graphic lets go of this one.
    virtual void removeConnections();
    // Every registered graphic glues to this one again, the last entry first.
    virtual void establishConnections();
    // Clears the plain pointers this graphic keeps to gone (a connector end glued to it), which is being
    // destroyed; text areas also let go of their container.
    virtual void forgetDestroyedGraphic(const VLDGraphic& gone);
    // One mark naming this graphic for each registered connector.
    virtual std::vector<VLDConnectedMark> connectedMarks() const;

    // Connection points for a connector specification: 4 × d around the bounds plus the centre when the
    // specification asks for it; none for cloaked and text-link specifications.
    virtual std::int64_t numSegments() const { return 4; }
    virtual std::int64_t maxConnectionsForConnectorSpec(const VLDConnectorSpec& spec) const;
    // Clockwise from the top-left corner, each edge divided into d parts; the centre for the centre
    // resolution and for the extra centre point.
    virtual platform::Point pointForConnectionIndex(std::int64_t index, const VLDConnectorSpec& spec) const;
    // The connection point within the specification's snap distance nearest to point; kNoConnectionIndex
    // when none is, or when this is the graphic to exclude.
    virtual std::int64_t connectionIndexNearestPoint(platform::Point point, const VLDConnectorSpec& spec,
                                                     const VLDGraphic* excluding) const;
    // Dimension reports: the base graphic reports from its hidden bounds (bounds, centre, pair, area and
    // perimeter) whatever the index; empty for any other code.
    virtual bool supportsDimensionReport(std::int32_t code) const;
    virtual std::vector<VLDPathReportValue> dimensionReport(std::int32_t code, std::int64_t index,
                                                            const VLDConnectorSpec& spec) const;
    // The graphic that owns the connection point; groups answer a member.
    virtual VLDGraphic* graphicWithConnectionIndex(std::int64_t index, const VLDConnectorSpec& spec);

    // Connectors
    // A connector whose ends may stay free while the graphics they are glued to go; nothing for others.
    virtual void setAllowToDangle(bool) {}
    // The ends of a connector; null for other graphics.
    virtual GraphicConnectionTarget* connectionTarget() const { return nullptr; }
    // A connector glues its ends on members of group to the group, and back to the members.
    virtual void attachConnectorsWithGroup(VLDGroup&) {}
    virtual void regressConnectionWithGroup(VLDGroup&) {}
    // A connector's records of its ends, and their restoration.
    virtual std::vector<platform::PlistValue> connectorDictionaries() const { return {}; }
    virtual void restoreConnectionsWithConnectorDicts(const std::vector<platform::PlistValue>&) {}
    // Connectors move their ends onto their targets' connection points.
    virtual void snapConnectorEnds() {}
    // A graphic this one follows moved by vector; graphics that follow others override it.
    virtual void targetDidMoveWithVector(VLDGraphic&, platform::Point) {}

    // Debugging: the class, tag, position and registered tag strings, indented by level.
    virtual std::string connectionDescriptionWithIndent(int level) const;
    virtual std::string connectionDescription() const;

protected:
    VLDConnectable() = default;
    ~VLDConnectable() = default;

    // Takes source's registry, when it has one (copies that keep their connections).
    void takeConnections(const VLDConnectable& source);
    // The graphics the registry lists, in its order; not owned.
    std::vector<VLDGraphic*> registeredGraphics() const;
    // Run by the graphic's destructor, while it is still whole: registries that list it drop it, and the
    // graphics it lists forget it.
    void detachConnectionsOnDestruction();
    // Guards the walk over the connected graphics against cycles (texts contained in each other): true
    // when the walk may start, after which it must be ended.
    bool beginNotifyingConnections();
    void endNotifyingConnections() { notifyingConnections = false; }

private:
    // This interface's graphic.
    VLDGraphic& ownerGraphic();
    const VLDGraphic& ownerGraphic() const;

    // Registry entries are changed only through these, which keep listedBy in step; at counts from the
    // first entry of the list.
    void insertConnection(std::size_t at, std::string glued, VLDGraphic& graphic);
    void eraseConnection(std::size_t at);
    // The same for the entry stored at place.
    void eraseConnectionAtPlace(std::size_t place);
    void clearConnectionEntries();

    // The registry's entries, and the graphics whose registries list this one; made on the first entry,
    // as most graphics are connected to nothing. The entries are stored last first: a new entry goes to
    // the front of the list, and a graphic gathering many (a group of a large connected drawing) then puts
    // each in without moving the others.
    struct Registry {
        std::vector<std::string> tagStrings;
        std::vector<VLDGraphic*> graphics;
        std::vector<VLDGraphic*> listers;

        std::size_t size() const { return graphics.size(); }
        // Where entry at of the list is stored.
        std::size_t placeOf(std::size_t at) const { return graphics.size() - 1 - at; }
        const std::string& tagAt(std::size_t at) const { return tagStrings[placeOf(at)]; }
        VLDGraphic* graphicAt(std::size_t at) const { return graphics[placeOf(at)]; }
    };
    // The entries, empty ones when there are none.
    const Registry& registry() const;
    Registry& madeRegistry();

    std::unique_ptr<Registry> entries;
    // Set while the graphic tells its connections of a change.
    bool notifyingConnections = false;
};
