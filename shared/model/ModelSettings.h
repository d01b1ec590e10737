#pragma once
// Which deliverable the model serves, and the application's vendor type list. The
// deliverable's application object fills this once and hands it to its contexts.

class COEMTypeList;

enum class Deliverable { Applet, Viewer };

struct ModelSettings {
    Deliverable deliverable = Deliverable::Applet;
    // The application's list (not owned); null until an application object binds the record,
    // and then no vendor type is ever found.
    const COEMTypeList* typeList = nullptr;
};
