// The run time of generated Java: values handed to a function's parameter fields as texts and
// read back from them, by the names its generated groups give them (the variable's name given
// to addVariable, the field's id given to addField). The launcher and the beans of the EJB
// connectors pass their values through here.
package RyRun.RyComms;

import RyRun.RyRTTypes.RyField;
import RyRun.RyRTTypes.RyVariableGroup;
import RyRun.RyRTTypes.RyVariableX;

public final class RyParmCopy
{
    private RyParmCopy()
    {
    }

    // The field of the group's variable; null when the group has no such variable or field.
    public static RyField field(RyVariableGroup group, String variable, String field)
    {
        if (!group.hasVariable(variable)) return null;
        RyVariableX v = group.getVariable(variable);
        Object o = v.getMemberNames().contains(field) ? v.member(field) : null;
        return o instanceof RyField ? (RyField)o : null;
    }

    // Sets the field from the text; the reason when it is refused, the value named as what.
    public static String put(RyVariableGroup group, String variable, String field, String value, String what)
    {
        if (!group.hasVariable(variable)) return "the function has no input variable '" + variable + "'";
        RyField f = field(group, variable, field);
        if (f == null) return "the input variable '" + variable + "' has no field '" + field + "'";
        String why = f.refusal(value == null ? "" : value);
        if (why != null) return "the value of " + what + ": " + why;
        f.fromString(value);
        return null;
    }

    // The same for a value that may not be given: an empty text leaves the field as it is.
    public static String putGiven(RyVariableGroup group, String variable, String field, String value, String what)
    {
        return value == null || value.isEmpty() ? null : put(group, variable, field, value, what);
    }

    // The field's value as text: numbers in plain decimals, texts without trailing blanks.
    public static String text(RyField field)
    {
        return field.toString().replaceAll(" +$", "");
    }

    // The field's value as text; null when the group has no such variable or field.
    public static String text(RyVariableGroup group, String variable, String field)
    {
        RyField f = field(group, variable, field);
        return f == null ? null : text(f);
    }
}
