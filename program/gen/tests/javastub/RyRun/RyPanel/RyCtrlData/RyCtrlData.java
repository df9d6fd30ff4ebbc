// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyPanel.RyCtrlData;

// The data of a panel's controls: the access modes, the event kinds, and what every control does.
public class RyCtrlData
{
    public static final byte READ = 1, WRITE = 2, IFFOCUS = 3, SETFOCUS = 4, IFEDITABLE = 5, INSERT = 6, REMOVE = 7,
        CLEAR = 8, SETMODIFIED = 9, REFRESH = 10, SETUNMODIFIED = 11, AFTERIMAGE = 12, BEFOREIMAGE = 13,
        GRIDENDON = 14, GRIDENDOFF = 15;
    public static final int PRESSED = 1, MODIFIED = 2, UPDATED = 3, DOUBLECLICK = 4, GRIDSELECTION = 5,
        FOCUSGAINED = 6, FOCUSLOST = 7, QUERYCLOSE = 8, CLOCKTICK = 9, NOTIFIED = 10, MOUSEDOWN = 11, MOUSEUP = 12,
        MOUSEMOVE = 13, MINIMUM = 14, MAXIMUM = 15, INCREMENT = 16, DECREMENT = 17, MENUSELECTION = 18,
        GRIDLOAD = 19, MOUSE_ENTERED = 20, MOUSE_EXITED = 21, COMPONENT_RESIZED = 22, COMPONENT_MOVED = 23,
        COMPONENT_SHOWN = 24, COMPONENT_HIDDEN = 25, KEY_TYPED = 26, KEY_PRESSED = 27, KEY_RELEASED = 28,
        ITEM_STATE_CHANGED = 29, SELECTED = 30, DESELECTED = 31, PROPERTYCHANGE = 32, VETOABLECHANGE = 33,
        BEANACTION = 34, SWINGCHANGE = 35;

    public static void setMenuitem_response(boolean fResponse) { }
    public void setUniqueName(String name) { }
    public void registerEvent(int event, int logicalEvent, String name) { }
    public void setState(int resourceId) { }
    public void clearReferences() { }
    public void addValuePair(String text, Object value) { }
    public void finishValues() { }
    public boolean exchangeData(byte accessMode, RyRun.RyRTTypes.RyField field) { return false; }
    // A structure shown by a control of its own exchanges as a whole.
    public boolean exchangeData(byte accessMode, RyRun.RyRTTypes.RyStructuredFldX field) { return false; }
}
