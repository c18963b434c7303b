#pragma once

class DXFOutput;
class VLDFreeTransformInteractive;
class VLDGroup;

// The DXF output of groups. Groups write no entity of their own.

// A group writes its members' entities in painting order, each member's arrowheads right after it,
// and gives every one of them the group's handle as a reactor, so that an entity of a nested group
// carries the handles of all its enclosing groups, innermost first. Each group that wrote entities
// gets one GROUP object listing all of them, parents before children. Members' annotations are not
// written. Nesting is walked without recursion, so no depth of groups can exhaust the stack. A
// free-transform or pivot group is written as dxfTransformGroupEntities says.
void dxfGroupEntities(VLDGroup& group, DXFOutput& output);

// A free-transform or pivot group of one member writes a copy of the member placed as the group shows
// it (converted first where the member cannot take the transform itself, each converted graphic with
// a handle of its own), without arrowheads and without a reactor; the group and its member are left as
// they were. A group of any other number of members, or one whose transform cannot be drawn, writes
// nothing.
void dxfTransformGroupEntities(VLDFreeTransformInteractive& group, DXFOutput& output);
