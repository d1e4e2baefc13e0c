// The observer through which a layer list control follows a database's layers.
#pragma once

class CDatabase;
class CLayer;
struct GeoList;

class CLayerUIF {
public:
    CLayerUIF() = default;
    CLayerUIF(const CLayerUIF&) = delete;
    CLayerUIF& operator=(const CLayerUIF&) = delete;
    // Detaches from the database when it is still attached there.
    virtual ~CLayerUIF();

    // Provided by the control; each returns 1 for success.
    virtual int LayerAdded(CLayer* layer) = 0;
    virtual int LayerRemoved(CLayer* layer) = 0;
    virtual int SetLayers(GeoList* layers) = 0;  // replace the control's contents
    virtual int LayerChanged(CLayer* layer) = 0;  // name, colour or on flag changed
    virtual int SelectLayer(CLayer* layer) = 0;   // null shows none

    virtual int SetDatabase(CDatabase* db);
    // The user chose a layer: it becomes the bound database's current layer. Returns 1.
    virtual int OnLayerChosen(CLayer* layer);

    CDatabase* GetDatabase() const { return m_db; }
    int IsFilled() const { return m_filled; }
    void SetFilled(int filled) { m_filled = filled ? 1 : 0; }

private:
    CDatabase* m_db = nullptr;
    int m_filled = 0;  // 1 once the control has been filled
};
