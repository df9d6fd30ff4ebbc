// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyRTTypes;

// A variable of a group: its fields, structures and arrays by name constant.
public class RyVariableX
{
    public RyVariableX()
    {
    }

    public RyVariableX(RyVariableGroupX group, String name)
    {
    }

    public void addField(String name, RyField field)
    {
    }

    public void addFieldArray(String name, RyField[] fields)
    {
    }

    public void addStructureField(String name, RyStructuredFldX field)
    {
    }

    public void addStructureFieldArray(String name, RyStructuredFldX[] fields)
    {
    }

    public RyField getField(String name)
    {
        return null;
    }

    public RyStructuredFldX getStructuredFld(String name)
    {
        return null;
    }

    public RyStructuredFldX[] getStructuredFldArray(String name)
    {
        return null;
    }

    public RyBlobFld getAsRyBlobFldField(String name)
    {
        return null;
    }

    public RyBlobFld[] getAsRyBlobFldFieldArray(String name)
    {
        return null;
    }

    public RyLLongFld getAsRyLLongFldField(String name)
    {
        return null;
    }

    public RyLLongFld[] getAsRyLLongFldFieldArray(String name)
    {
        return null;
    }

    public RyDateFld getAsRyDateFldField(String name)
    {
        return null;
    }

    public RyDateFld[] getAsRyDateFldFieldArray(String name)
    {
        return null;
    }

    public RyByteFld getAsRyByteFldField(String name)
    {
        return null;
    }

    public RyByteFld[] getAsRyByteFldFieldArray(String name)
    {
        return null;
    }

    public RyCharFld getAsRyCharFldField(String name)
    {
        return null;
    }

    public RyCharFld[] getAsRyCharFldFieldArray(String name)
    {
        return null;
    }

    public RyDblFld getAsRyDblFldField(String name)
    {
        return null;
    }

    public RyDblFld[] getAsRyDblFldFieldArray(String name)
    {
        return null;
    }

    public RyLongDblFld getAsRyLongDblFldField(String name)
    {
        return null;
    }

    public RyLongDblFld[] getAsRyLongDblFldFieldArray(String name)
    {
        return null;
    }

    public RyFixedDecFld getAsRyFixedDecFldField(String name)
    {
        return null;
    }

    public RyFixedDecFld[] getAsRyFixedDecFldFieldArray(String name)
    {
        return null;
    }

    public RyIntFld getAsRyIntFldField(String name)
    {
        return null;
    }

    public RyIntFld[] getAsRyIntFldFieldArray(String name)
    {
        return null;
    }

    public RyLongFld getAsRyLongFldField(String name)
    {
        return null;
    }

    public RyLongFld[] getAsRyLongFldFieldArray(String name)
    {
        return null;
    }

    public RyTimeStampFld getAsRyTimeStampFldField(String name)
    {
        return null;
    }

    public RyTimeStampFld[] getAsRyTimeStampFldFieldArray(String name)
    {
        return null;
    }

    public RySglFld getAsRySglFldField(String name)
    {
        return null;
    }

    public RySglFld[] getAsRySglFldFieldArray(String name)
    {
        return null;
    }

    public RyTimeFld getAsRyTimeFldField(String name)
    {
        return null;
    }

    public RyTimeFld[] getAsRyTimeFldFieldArray(String name)
    {
        return null;
    }

    public RyObjFld getAsRyObjFldField(String name)
    {
        return null;
    }

    public RyObjFld[] getAsRyObjFldFieldArray(String name)
    {
        return null;
    }
}
