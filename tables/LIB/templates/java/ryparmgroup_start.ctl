package %_package_name%;

/*
 * %_parm_type% parameters of %_method_name% (%_tarn_function_package_name%.%_tarn_function_name%)
 * %_method_description%
 */
public class %_parm_type%_%_method_name% implements java.io.Serializable
{
    private static final long serialVersionUID = 1L;

    // A new value of the class: "" for a text, an empty part for a structure.
    static <T> T make(Class<T> type)
    {
        try {
            return type.getDeclaredConstructor().newInstance();
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException(type.getName(), e);
        }
    }

    @SuppressWarnings("unchecked")
    static <T> T[] makeArray(Class<T> type, int size)
    {
        T[] values = (T[]) java.lang.reflect.Array.newInstance(type, size);
        for (int i = 0; i < size; i++)
            values[i] = make(type);
        return values;
    }

    // A value by its path: "Item.Code", "Item(0).Address().Street", "Item().Codes[2]".
    public Object pick(String path)
    {
        return walk(path, false, null);
    }

    public void put(String path, String value)
    {
        if (value != null)
            walk(path, true, value);
    }

    private Object walk(String path, boolean fPut, String value)
    {
        Object at = this;
        String[] parts = path.split("\\.");
        for (int k = 0; k < parts.length; k++) {
            String part = parts[k];
            String name = part;
            int index = -1;
            int open = part.indexOf('(');
            int bracket = part.indexOf('[');
            if (open >= 0) {
                name = part.substring(0, open);
                String inner = part.substring(open + 1, part.indexOf(')', open));
                if (!inner.isEmpty())
                    index = Integer.parseInt(inner);
            } else if (bracket >= 0) {
                name = part.substring(0, bracket);
                index = Integer.parseInt(part.substring(bracket + 1, part.indexOf(']', bracket)));
            }
            try {
                java.lang.reflect.Field field = at.getClass().getDeclaredField("m_" + name);
                field.setAccessible(true);
                Object next = field.get(at);
                if (fPut && k == parts.length - 1) {
                    if (index >= 0)
                        java.lang.reflect.Array.set(next, index, value);
                    else
                        field.set(at, value);
                    return null;
                }
                at = index >= 0 ? java.lang.reflect.Array.get(next, index) : next;
            } catch (ReflectiveOperationException e) {
                throw new IllegalArgumentException(path, e);
            }
        }
        return at;
    }
