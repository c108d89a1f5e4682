#pragma once
// Element commands (building elements by clicking their nodes, deleting them, changing their
// material or physical property) and the material and physical-property tables.
#include <string>
#include <vector>

namespace strakel::ui {

// Click handlers (button code, world point). A left click acts on the node or element under
// the cursor; a right click opens the mode's settings dialog.
void CREATE_ELEMENT(char CH, float RX, float RY);
void DELETE_ELEMENT(char CH, float RX, float RY);
void MODIFY_EL_MAT(char CH, float RX, float RY);
void MODIFY_EL_PHY(char CH, float RX, float RY);

// Menu commands; each returns 1.
int CREATE_MAT();
int CREATE_PHY();
int MODIFY_MAT();
int MODIFY_PHY();
int DELETE_MAT(); // purges the materials no element uses
int DELETE_PHY(); // purges the physical properties no element uses

// The action of a selection in a material or property list: keeps the dialog open so that its
// "Id" field shows the new selection. Returns 1.
int IDUMMY1();

// "Matl prop   k" / "Phys prop   k" for every blank name of the defined rows.
void defaultMaterialNames();
void defaultPhysicalNames();
// The names of the defined materials and properties, for the dialog lists.
std::vector<std::string> materialList();
std::vector<std::string> physicalList();
// Keeps ITY, IMAT and IPHY within 1..5, 1..20 and 1..100.
void clampElementSettings();

} // namespace strakel::ui
