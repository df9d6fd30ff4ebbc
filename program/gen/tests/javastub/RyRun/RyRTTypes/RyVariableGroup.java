// The run time of generated Java: a variable group of a function, its variables by name
// constant in the order it added them.
package RyRun.RyRTTypes;

import RyRun.RyFunction.RyFunction;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

public class RyVariableGroup
{
    public static final int VT_LOCAL = 0;
    public static final int VT_INPUT = 1;
    public static final int VT_OUTPUT = 2;

    private final int type;
    private final RyFunction function;
    private final List<String> names = new ArrayList<>();
    private final Map<String, RyVariableX> variables = new HashMap<>();
    private final Map<String, RyVariableX[]> arrays = new HashMap<>();

    protected RyVariableGroup(int type, RyFunction fnc)
    {
        this.type = type;
        function = fnc;
    }

    public int getType() { return type; }
    public RyFunction getFunction() { return function; }
    public List<String> getVariableNames() { return names; }

    public void addVariable(String name, RyVariableX variable)
    {
        names.add(name);
        variable.setName(name);
        variables.put(name, variable);
    }

    public void addVariableArray(String name, RyVariableX[] variables)
    {
        names.add(name);
        for (RyVariableX v : variables) v.setName(name);
        arrays.put(name, variables);
    }

    public boolean hasVariable(String name)
    {
        return variables.containsKey(name);
    }

    // A variable of the group by its name constant.
    public RyVariableX getVariable(String name)
    {
        RyVariableX v = name == null ? null : variables.get(name);
        if (v == null) throw RyRunTimeError.raise("the group has no variable '" + name + "'");
        return v;
    }

    public RyVariableX[] getVariableArray(String name)
    {
        RyVariableX[] v = name == null ? null : arrays.get(name);
        if (v == null) throw RyRunTimeError.raise("the group has no variable array '" + name + "'");
        return v;
    }
}
