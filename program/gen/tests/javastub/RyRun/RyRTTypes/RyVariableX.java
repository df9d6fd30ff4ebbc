// The run time of generated Java: a variable of a group, its fields, structures and arrays by
// name constant in the order it added them.
package RyRun.RyRTTypes;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

public class RyVariableX
{
    private final List<String> names = new ArrayList<>();
    private final Map<String, Object> members = new HashMap<>();
    private String name;

    public RyVariableX()
    {
    }

    public RyVariableX(RyVariableGroupX group, String name)
    {
        this.name = name;
    }

    public String getName() { return name; }
    void setName(String name) { this.name = name; }
    public List<String> getMemberNames() { return names; }

    public Object member(String name)
    {
        Object o = name == null ? null : members.get(name);
        if (o == null) throw RyRunTimeError.raise("the variable '" + this.name + "' has no field '" + name + "'");
        return o;
    }

    private void add(String name, Object member)
    {
        if (!members.containsKey(name)) names.add(name);
        members.put(name, member);
    }

    public void addField(String name, RyField field)
    {
        field.setName(name);
        add(name, field);
    }

    public void addFieldArray(String name, RyField[] fields)
    {
        for (RyField f : fields) f.setName(name);
        add(name, fields);
    }

    public void addStructureField(String name, RyStructuredFldX field)
    {
        field.setName(name);
        add(name, field);
    }

    public void addStructureFieldArray(String name, RyStructuredFldX[] fields)
    {
        for (RyStructuredFldX f : fields) f.setName(name);
        add(name, fields);
    }

    private <T> T as(Class<T> type, String name)
    {
        Object o = member(name);
        if (!type.isInstance(o)) throw RyRunTimeError.raise("the member '" + name + "' of '" + this.name + "' is no " + type.getSimpleName());
        return type.cast(o);
    }

    public RyField getField(String name) { return as(RyField.class, name); }
    public RyStructuredFldX getStructuredFld(String name) { return as(RyStructuredFldX.class, name); }
    public RyStructuredFldX[] getStructuredFldArray(String name) { return as(RyStructuredFldX[].class, name); }
    public RyBlobFld getAsRyBlobFldField(String name) { return as(RyBlobFld.class, name); }
    public RyBlobFld[] getAsRyBlobFldFieldArray(String name) { return as(RyBlobFld[].class, name); }
    public RyLLongFld getAsRyLLongFldField(String name) { return as(RyLLongFld.class, name); }
    public RyLLongFld[] getAsRyLLongFldFieldArray(String name) { return as(RyLLongFld[].class, name); }
    public RyDateFld getAsRyDateFldField(String name) { return as(RyDateFld.class, name); }
    public RyDateFld[] getAsRyDateFldFieldArray(String name) { return as(RyDateFld[].class, name); }
    public RyByteFld getAsRyByteFldField(String name) { return as(RyByteFld.class, name); }
    public RyByteFld[] getAsRyByteFldFieldArray(String name) { return as(RyByteFld[].class, name); }
    public RyCharFld getAsRyCharFldField(String name) { return as(RyCharFld.class, name); }
    public RyCharFld[] getAsRyCharFldFieldArray(String name) { return as(RyCharFld[].class, name); }
    public RyDblFld getAsRyDblFldField(String name) { return as(RyDblFld.class, name); }
    public RyDblFld[] getAsRyDblFldFieldArray(String name) { return as(RyDblFld[].class, name); }
    public RyLongDblFld getAsRyLongDblFldField(String name) { return as(RyLongDblFld.class, name); }
    public RyLongDblFld[] getAsRyLongDblFldFieldArray(String name) { return as(RyLongDblFld[].class, name); }
    public RyFixedDecFld getAsRyFixedDecFldField(String name) { return as(RyFixedDecFld.class, name); }
    public RyFixedDecFld[] getAsRyFixedDecFldFieldArray(String name) { return as(RyFixedDecFld[].class, name); }
    public RyIntFld getAsRyIntFldField(String name) { return as(RyIntFld.class, name); }
    public RyIntFld[] getAsRyIntFldFieldArray(String name) { return as(RyIntFld[].class, name); }
    public RyLongFld getAsRyLongFldField(String name) { return as(RyLongFld.class, name); }
    public RyLongFld[] getAsRyLongFldFieldArray(String name) { return as(RyLongFld[].class, name); }
    public RyTimeStampFld getAsRyTimeStampFldField(String name) { return as(RyTimeStampFld.class, name); }
    public RyTimeStampFld[] getAsRyTimeStampFldFieldArray(String name) { return as(RyTimeStampFld[].class, name); }
    public RySglFld getAsRySglFldField(String name) { return as(RySglFld.class, name); }
    public RySglFld[] getAsRySglFldFieldArray(String name) { return as(RySglFld[].class, name); }
    public RyTimeFld getAsRyTimeFldField(String name) { return as(RyTimeFld.class, name); }
    public RyTimeFld[] getAsRyTimeFldFieldArray(String name) { return as(RyTimeFld[].class, name); }
    public RyObjFld getAsRyObjFldField(String name) { return as(RyObjFld.class, name); }
    public RyObjFld[] getAsRyObjFldFieldArray(String name) { return as(RyObjFld[].class, name); }
}
